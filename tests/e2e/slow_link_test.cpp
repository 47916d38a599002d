// Keys over a slow link (SSH on a poor network), where the bytes of one
// character can come a long way apart: each character still reaches its field
// whole, on the screen and in the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/expected_sections.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

struct Parted {
  const char* name;
  std::vector<std::string> pieces;  // sent 200 ms apart
  std::string stored;               // the name field afterwards, in code page 437
};

void PrintTo(const Parted& p, std::ostream* os) { *os << p.name; }

const Parted kParted[] = {
    {"TwoBytesInTwoPieces", {"a\xC3", "\xA9" "b"}, "a\x82" "b"},
    {"ThreeBytesInThreePieces", {"\xE2", "\x96", "\xA0"}, "\xFE"},
    {"OneCharacterAfterAnother", {"\xC3", "\xBC\xC3", "\x9F"}, "\x81\xE1"},
};

class SlowLink : public testing::TestWithParam<Parted> {};

TEST_P(SlowLink, ACharacterWhoseBytesComeApartIsTypedWhole) {
  TempDir dir;
  PtySession app(VOK_APP_PATH);
  ASSERT_TRUE(start_in(app, dir.path()));
  app.send(" ");
  ASSERT_TRUE(comes_to_show(app, details_screen()));
  for (const std::string& piece : GetParam().pieces) {
    app.send(piece);
    app.wait_for([] { return false; }, PtySession::Duration(200));
  }
  app.send("\r\r\r\r");
  Details typed;
  typed.name = GetParam().stored;
  ASSERT_TRUE(comes_to_show(app, choice_screen(typed)));
  app.send("\r");
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), expected::header(GetParam().stored, "", "")));
}

INSTANTIATE_TEST_SUITE_P(Pieces, SlowLink, testing::ValuesIn(kParted),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace vok
