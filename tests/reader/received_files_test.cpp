// Damaged copies of files with the program's own sections, each with the
// place it must be reported at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reader/damage.h"
#include "tests/reader/file_bytes.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"

namespace vok {

namespace {

TEST(ReceivedFiles, DamageIsReportedWhereItIs) {
  const std::string h = expected::header("Ann", "Byte", "17");
  const std::string coder = expected::coder_section(Given{});
  const std::string musician = expected::musician_section(Given{});
  const std::string last = form_cases().back().section(Given{});
  const std::string good = h + coder + musician;
  // Each place counted from where its section starts.
  const std::size_t coder_at = h.size();
  const std::size_t musician_at = coder_at + coder.size();
  const std::size_t basic = coder_at + answer_at(coder, "Basic : ");
  const std::size_t otherlang_padding = coder_at + answer_at(coder, "Other : ") + 5;
  const std::size_t in_title = coder_at + answer_at(coder, "Coder Applicat");
  const auto offset = [](std::size_t at) { return "offset " + std::to_string(at) + ": "; };
  const std::vector<Damage> cases = {
      {"\"Yse\" for the Basic box", with(good, basic, "Yse"), basic + 1,
       offset(basic + 1) + "expected \"Yes\" or \"No\" for flag basic in the coder section, found 's'"},
      {"a byte in the padding of otherlang", with(good, otherlang_padding, "x"), otherlang_padding,
       offset(otherlang_padding) +
           "expected only zero bytes after the text of field otherlang in the coder section, found 'x'"},
      {"a section title misspelt", with(good, in_title, "oin"), in_title,
       offset(in_title) +
           "expected 'i' of \"\\r\\nCoder Application :-\", the opening of the coder section, found 'o'"},
      {"the musician section before the coder section", h + musician + coder, coder_at + musician.size(),
       offset(coder_at + musician.size()) + "expected the end of the file or " + sections_after(1) +
           ", found the coder section after the musician section"},
      {"the coder section twice", h + coder + coder, musician_at,
       offset(musician_at) + "expected the end of the file or " + sections_after(0) +
           ", found a second coder section"},
      {"the last dash missing", good.substr(0, good.size() - 1), good.size() - 1,
       offset(good.size() - 1) + "expected '-' of \"------------------------...\" in the musician section, "
                                 "found the end of the file"},
      {"a line end after the last section", h + coder + "\r\n", musician_at + 2,
       offset(musician_at + 2) + "expected the opening of " + sections_after(0) + ", found the end of the file"},
      {"a DOS end-of-file mark (Ctrl-Z) after the last section", h + last + "\x1a", h.size() + last.size(),
       "expected the end of the file, found byte 0x1A"},
  };
  for (const Damage& d : cases) expect_damage(d);
}

}  // namespace

}  // namespace vok
