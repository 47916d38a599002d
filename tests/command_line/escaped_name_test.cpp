// Names printed on a terminal: nothing in them can drive it, and printable
// UTF-8 is kept as it is.
#include <gtest/gtest.h>

#include <string>

#include "command_line/escaped_name.h"

namespace vok {

namespace {

TEST(EscapedName, EscapesWhatCouldDriveATerminalAndWhatIsNotUtf8) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"Vok-App.Txt", "Vok-App.Txt"},
      {"", ""},
      {"x\x1b]0;t\a\x1b[2J", "x\\x1b]0;t\\x07\\x1b[2J"},
      {"tab\there\nline\r", "tab\\x09here\\x0aline\\x0d"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"\\x1b", "\\\\x1b"},                // an escape's own text stays apart from an escape
      {"r\xc3\xa9sum\xc3\xa9 \xe2\x96\x88", "r\xc3\xa9sum\xc3\xa9 \xe2\x96\x88"},  // é, █
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},      // outside the BMP
      {"csi\xc2\x9b" "2J", "csi\\xc2\\x9b2J"},       // C1 CSI, as UTF-8
      {"\xc2\x85", "\\xc2\\x85"},                    // C1 NEL
      {"\xc2\xa0", "\xc2\xa0"},                      // no-break space is printable
      {"latin1 \xe9t\xe9", "latin1 \\xe9t\\xe9"},    // not UTF-8
      {"cut \xe2\x96", "cut \\xe2\\x96"},
      {"cut \xe2\x96x", "cut \\xe2\\x96x"},
      {"lone \x80", "lone \\x80"},
      {"overlong \xc0\x9b", "overlong \\xc0\\x9b"},  // ESC in two bytes
      {"overlong \xe0\x80\xaf", "overlong \\xe0\\x80\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"past unicode \xf4\x90\x80\x80", "past unicode \\xf4\\x90\\x80\\x80"},
      {"\xff\xfe", "\\xff\\xfe"},
  };
  for (const auto& c : cases) EXPECT_EQ(escaped_name(c.name), c.shown) << c.shown;
}

}  // namespace

}  // namespace vok
