// Damaged copies of files with the program's own sections, each with the
// place it must be reported at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reader/damage.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"

namespace vok {

namespace {

TEST(ReceivedFiles, DamageIsReportedWhereItIs) {
  const std::string h = expected::header("Ann", "Byte", "17");       // 233 bytes
  const std::string coder = expected::coder_section(Given{});        // 797 bytes, from 233
  const std::string musician = expected::musician_section(Given{});  // 782 bytes, from 1030
  const std::string last = form_cases().back().section(Given{});
  const std::string good = h + coder + musician;
  const std::vector<Damage> cases = {
      {"\"Yse\" for the Basic box", with(good, 278, "Yse"), 279,
       "offset 279: expected \"Yes\" or \"No\" for flag basic in the coder section, found 's'"},
      {"a byte in the padding of otherlang", with(good, 326, "x"), 326,
       "offset 326: expected only zero bytes after the text of field otherlang in the coder section, found 'x'"},
      {"a section title misspelt", with(good, 249, "oin"), 249,
       "offset 249: expected 'i' of \"\\r\\nCoder Application :-\", the opening of the coder section, found 'o'"},
      {"the musician section before the coder section", h + musician + coder, 1015,
       "offset 1015: expected the end of the file or " + sections_after(1) +
           ", found the coder section after the musician section"},
      {"the coder section twice", h + coder + coder, 1030,
       "offset 1030: expected the end of the file or " + sections_after(0) + ", found a second coder section"},
      {"the last dash missing", good.substr(0, good.size() - 1), 1811,
       "offset 1811: expected '-' of \"------------------------...\" in the musician section, found the end of "
       "the file"},
      {"a line end after the last section", h + coder + "\r\n", 1032,
       "offset 1032: expected the opening of " + sections_after(0) + ", found the end of the file"},
      {"a DOS end-of-file mark (Ctrl-Z) after the last section", h + last + "\x1a", h.size() + last.size(),
       "expected the end of the file, found byte 0x1A"},
  };
  for (const Damage& d : cases) expect_damage(d);
}

}  // namespace

}  // namespace vok
