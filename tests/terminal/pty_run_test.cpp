// The real program in a pseudo-terminal of 80 x 25, read back through a
// terminal emulator: what a person at a terminal sees, and how the terminal
// is left.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <regex>
#include <string>

#include "console/colours.h"
#include "terminal/tty/capabilities.h"
#include "tests/support/bouncing.h"
#include "tests/support/expected_sections.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vterm_screen.h"

namespace vok {

namespace {

class PtyRun : public testing::Test {
 protected:
  PtyOptions options(std::vector<std::string> extra_env = {}) {
    PtyOptions o;
    o.cwd = dir.path();
    for (std::string& e : extra_env) o.env.push_back(std::move(e));
    return o;
  }

  bool bouncing() { return vok::bouncing(app); }

  // From the intro to the closing message, every detail left empty and no
  // position ticked.
  void run_through() {
    ASSERT_TRUE(bouncing());
    app.send(" ");
    ASSERT_TRUE(app.wait_for_text(24, "eNTeR YoUR NaMe"));
    app.send("\r\r\r\r");
    ASSERT_TRUE(app.wait_for_text(24, "USe THe CURSoR KeYS"));
    app.send("\r");
  }

  void expect_terminal_given_back() {
    EXPECT_TRUE(app.modes_restored());
    const termios t = app.modes();
    EXPECT_TRUE(t.c_lflag & ECHO);
    EXPECT_TRUE(t.c_lflag & ICANON);
    EXPECT_TRUE(app.screen().cursor_visible());
    EXPECT_TRUE(app.screen().pen_is_default());
  }

  TempDir dir;
  PtySession app{VOK_APP_PATH};
};

class PtyRunColours : public PtyRun, public testing::WithParamInterface<const char*> {};

TEST_P(PtyRunColours, RunsToTheClosingMessageAndGivesTheTerminalBack) {
  std::vector<std::string> env;
  if (*GetParam() != '\0') env.push_back(GetParam());
  app.start(options(env));
  run_through();
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);

  EXPECT_EQ(app.row_text(1).substr(0, 44), "Writing the application file to Vok-App.Txt ");
  EXPECT_EQ(app.row_text(2).substr(0, 74),
            "Now go upload Vok-App.Txt to the specified BBS's, or email it to the right");
  EXPECT_EQ(app.row_text(3).substr(0, 74),
            "people! (If you're uploading it - zip it as Vok-Apxx.Zip, where the xx are");
  EXPECT_EQ(app.row_text(4).substr(0, 17), "your initials..) ");
  for (int y = 1; y <= 4; ++y)
    for (int x = 1; x <= 16; ++x) {
      EXPECT_EQ(app.cell(x, y).fg, vt::vga(LIGHTRED)) << x << "," << y;
      EXPECT_EQ(app.cell(x, y).bg, vt::vga(0)) << x << "," << y;
    }
  // The shell's prompt goes on a fresh line below the message.
  EXPECT_EQ(app.screen().cursor_x(), 1);
  EXPECT_EQ(app.screen().cursor_y(), 5);
  expect_terminal_given_back();
  EXPECT_EQ(dir.read("Vok-App.Txt"), expected::header("", "", ""));
}

INSTANTIATE_TEST_SUITE_P(Colours, PtyRunColours, testing::Values("", "COLORTERM=truecolor"),
                         [](const auto& info) { return *info.param ? "TrueColour" : "Ansi16"; });

TEST_F(PtyRun, KeysReachTheProgramRawAndDecoded) {
  app.start(options());
  ASSERT_TRUE(bouncing());
  app.send(" ");
  ASSERT_TRUE(app.wait_for_text(24, "eNTeR YoUR NaMe"));
  // Ctrl-C, Ctrl-Z, Ctrl-\, Ctrl-S and Ctrl-Q are characters, not signals or
  // flow control.
  app.send("\x03\x1a\x1c\x13\x11\r");
  // Backspace as DEL, cursor left, Ctrl-J kept as 10, UTF-8 to code page 437.
  app.send("ab\x7f" "c\x1b[Dd\n\xC3\xA9\r");
  app.send("4\x1b[A\x1bOP" "2\r\r");
  ASSERT_TRUE(app.wait_for_text(24, "USe THe CURSoR KeYS"));
  app.send("\r");
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_EQ(dir.read("Vok-App.Txt"), expected::header("\x03\x1a\x1c\x13\x11", "ad\n\x82", "42"));
}

// What the program erases with comes from the terminal's entry: xterm's
// erases in the current background, screen's in the default one.
struct TermCase {
  const char* term;
  bool erases;
};

class PtyRunTerminals : public PtyRun, public testing::WithParamInterface<TermCase> {};

TEST_P(PtyRunTerminals, ErasesOnlyWhereTheEntrySaysBce) {
  PtyOptions o = options();
  o.env = {std::string("TERM=") + GetParam().term, "LANG=C.UTF-8"};
  app.start(o);
  run_through();
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  // Past the first clear of the whole screen, in the default colours: the
  // entry's own (screen's is CSI H CSI J).
  const CapabilityReading entry = read_capabilities(GetParam().term, -1);
  ASSERT_TRUE(entry.caps) << entry.problem;
  const std::string& out = app.output();
  const std::size_t clear = out.find(entry.caps->clear);
  ASSERT_NE(clear, std::string::npos);
  const std::string after = out.substr(clear + entry.caps->clear.size());
  const bool erased = after.find("\x1b[K") != std::string::npos || after.find("\x1b[J") != std::string::npos ||
                      std::regex_search(after, std::regex("\x1b\\[[0-9]*X"));
  EXPECT_EQ(erased, GetParam().erases);
  EXPECT_EQ(app.row_text(4).substr(0, 17), "your initials..) ");
}

INSTANTIATE_TEST_SUITE_P(Entries, PtyRunTerminals,
                         testing::Values(TermCase{"xterm-256color", true}, TermCase{"screen-256color", false}),
                         [](const auto& info) { return info.param.erases ? "Bce" : "NoBce"; });

TEST_F(PtyRun, KeyboardFromAnEmptyFileEndsWithStatus74) {
  PtyOptions o = options();
  o.keyboard_from_null = true;
  app.start(o);
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 74);
  bool said = false;
  for (int y = 1; y <= 25; ++y) said = said || app.row_text(y).find("vok-app: keyboard input ended") == 0;
  EXPECT_TRUE(said);
  expect_terminal_given_back();
  EXPECT_EQ(dir.listing(), "");
}

}  // namespace

}  // namespace vok
