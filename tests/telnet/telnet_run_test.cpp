// Whole applications over telnet, with the tests' own client negotiating as
// SyncTERM does: the screens read in code page 437 cell by cell, the file
// byte for byte what a terminal run writes; the caller's window as NAWS says
// it, changed in the middle of a form; the caller hanging up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "telnet/telnet_line.h"
#include "terminal/charset/encoding.h"
#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/encoded_glyphs.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"
#include "tests/support/temp_dir.h"
#include "tests/telnet/telnet_caller.h"

namespace vok {

namespace {

// A telnet caller's screen, read as the terminal reads it.
::testing::AssertionResult comes_to_show(TelnetCaller& caller, const ScreenState& want,
                                         const GlyphOf& glyphs = cp437_glyphs()) {
  const ScreenOf screen = [&]() -> const vt::Screen& { return caller.screen(); };
  return vok::comes_to_show(caller, want, screen, glyphs);
}

// The details as a code page 437 terminal types them: accented letters, a
// shade and 0xFF (a blank in code page 437, which telnet doubles both ways)
// in the handle, a slip taken back in the name.
struct Typed {
  Details details{"Ann!", "Ac\x82\x94\xE1\xB0\xFF", "17", "555-0134"};
  Typing typing() const {
    Typing t;
    t.keys("Anx\bn!\r").text(details.handle).keys("\r" + details.age + "\r" + details.number + "\r");
    return t;
  }
};

struct CallCase {
  const char* name;
  CallerOptions caller;
  std::vector<int> positions;
};

CallerOptions caller(std::string type, WindowSize window, std::string enter, bool binary) {
  CallerOptions o;
  o.terminal_type = std::move(type);
  o.window = window;
  o.enter = std::move(enter);
  o.binary = binary;
  return o;
}

const CallCase kCalls[] = {
    {"SyncTermAt80x25", caller("SyncTERM", {80, 25}, "\r", true), {0}},
    {"SyncTermAt80x24EveryPosition", caller("syncterm", {80, 24}, "\r\n", true), every_position()},
    // An NVT without BINARY: Enter as CR NUL, the server's bare CRs as CR NUL.
    {"AnsiBbsWithoutBinary", caller("ANSI-BBS", {80, 25}, std::string("\r\0", 2), false), {1, 5}},
    {"NoTerminalTypeIsAnsi", caller("", {80, 25}, "\r\n", true), {2}},
    {"ATypeTerminfoLacksIsAnsi", caller("QMODEM-PRO", {80, 25}, "\r", true), {3}},
    {"ADumbTypeIsAnsi", caller("DUMB", {80, 24}, "\r", true), {4}},
};

void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }

class TelnetCall : public testing::TestWithParam<CallCase> {};

TEST_P(TelnetCall, AWholeApplicationInCodePage437) {
  const CallCase& call = GetParam();
  TempDir dir;
  TelnetCaller tc(VOK_APP_PATH);
  CallerOptions options = call.caller;
  options.cwd = dir.path();
  tc.start(options);
  ASSERT_TRUE(comes_to_read(tc, "-= PReSS Da KeY =-", [&]() -> const vt::Screen& { return tc.screen(); }));
  tc.send(" ");
  ASSERT_TRUE(comes_to_show(tc, details_screen())) << "the details";
  const Typed typed;
  ASSERT_TRUE(typed.typing().play(tc));
  ASSERT_TRUE(comes_to_show(tc, choice_screen(typed.details))) << "the choice of positions";
  const Keyboard keyboard;
  ASSERT_TRUE(choose(call.positions, keyboard).play(tc));
  std::string file = expected::header(typed.details.name, typed.details.handle, typed.details.age);
  for (const FormCase& form : form_cases()) {
    if (std::find(call.positions.begin(), call.positions.end(), form.position) == call.positions.end()) continue;
    Given given;
    const Filling filling = fill(form, 10 * static_cast<std::size_t>(form.position) + 3, keyboard, given);
    ASSERT_TRUE(comes_to_show(tc, filling.first_prompt)) << form.name;
    ASSERT_TRUE(filling.typing.play(tc));
    ASSERT_TRUE(comes_to_show(tc, filling.confirmation)) << form.name;
    tc.send("Y");
    file += form.section(given);
  }
  ASSERT_TRUE(tc.wait_exit());
  EXPECT_EQ(tc.exit_status(), 0) << tc.error_output();
  EXPECT_TRUE(shows(tc.screen(), closing_screen(), true, cp437_glyphs()));
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), file));
  EXPECT_EQ(dir.listing(), "Vok-App.Txt");
  EXPECT_EQ(tc.error_output(), "");
  // Every command the server sent is one of its offers, requests and the
  // question for the terminal type: none leaked into the screen.
  for (const std::string& c : tc.commands()) {
    const auto verb = static_cast<std::uint8_t>(c[1]);
    EXPECT_TRUE(verb == telnet::kWILL || verb == telnet::kDO || verb == telnet::kWONT || verb == telnet::kDONT ||
                verb == telnet::kSB)
        << int{verb};
  }
}

INSTANTIATE_TEST_SUITE_P(Callers, TelnetCall, testing::ValuesIn(kCalls),
                         [](const auto& info) { return info.param.name; });

// The window as the caller changes it: 80 x 24 shows the 24-row view, a
// smaller one the notice and no key goes anywhere, 80 x 25 the whole screen.
TEST(TelnetWindow, FollowsTheCallersNaws) {
  TempDir dir;
  TelnetCaller tc(VOK_APP_PATH);
  CallerOptions options;
  options.cwd = dir.path();
  tc.start(options);
  const auto screen = [&]() -> const vt::Screen& { return tc.screen(); };
  ASSERT_TRUE(comes_to_read(tc, "-= PReSS Da KeY =-", screen));
  tc.send(" ");
  ASSERT_TRUE(comes_to_show(tc, details_screen()));
  tc.resize(80, 24);
  ASSERT_TRUE(comes_to_show(tc, details_screen())) << "the 24-row view";
  tc.resize(60, 20);
  ASSERT_TRUE(comes_to_read(tc, "80", screen)) << "the notice";
  tc.send("Lost\r");  // unseen: goes nowhere
  tc.resize(80, 25);
  ASSERT_TRUE(comes_to_show(tc, details_screen())) << "back to the whole screen";
  tc.send("Ann\r\r\r\r\r");
  ASSERT_TRUE(tc.wait_exit());
  EXPECT_EQ(tc.exit_status(), 0);
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), expected::header("Ann", "", "")));
}

// A caller who hangs up ends the form: status 74, nothing written.
TEST(TelnetHangUp, EndsTheFormWithNothingWritten) {
  for (const bool in_a_field : {false, true}) {
    TempDir dir;
    TelnetCaller tc(VOK_APP_PATH);
    CallerOptions options;
    options.cwd = dir.path();
    tc.start(options);
    ASSERT_TRUE(comes_to_read(tc, "-= PReSS Da KeY =-", [&]() -> const vt::Screen& { return tc.screen(); }));
    if (in_a_field) {
      tc.send(" ");
      ASSERT_TRUE(comes_to_show(tc, details_screen()));
      tc.send("Ann");
    }
    tc.hang_up();
    ASSERT_TRUE(tc.wait_exit());
    EXPECT_EQ(tc.exit_status(), 74) << in_a_field;
    // Whichever the program finds first, the keyboard or the screen gone.
    EXPECT_TRUE(tc.error_output() == "vok-app: keyboard input ended\n" ||
                tc.error_output() == "vok-app: the screen can no longer be written\n")
        << tc.error_output();
    EXPECT_EQ(dir.listing(), "");
  }
}

// The character set follows the terminal type: an xterm caller on a server
// in a UTF-8 locale gets UTF-8, as on a terminal; a client that answers no
// telnet at all gets the form after a short wait, as a board's terminal.
TEST(TelnetTerminalType, ChoosesTheCharacterSet) {
  struct Type {
    const char* name;
    std::string terminal_type;
    bool answers;
    std::string codeset;
  };
  const Type types[] = {
      {"xterm in UTF-8", "XTERM-256COLOR", true, "UTF-8"},
      {"a client that answers nothing", "", false, "CP437"},
  };
  for (const Type& t : types) {
    TempDir dir;
    TelnetCaller tc(VOK_APP_PATH);
    CallerOptions options;
    options.cwd = dir.path();
    options.terminal_type = t.terminal_type;
    options.answers = t.answers;
    options.codeset = t.codeset;
    options.bold_is_bright = t.codeset != "UTF-8";
    tc.start(options);
    const auto screen = [&]() -> const vt::Screen& { return tc.screen(); };
    ASSERT_TRUE(comes_to_read(tc, "-= PReSS Da KeY =-", screen)) << t.name;
    tc.send(" ");
    if (t.codeset == "UTF-8")
      ASSERT_TRUE(vok::comes_to_show(tc, details_screen(), screen, {})) << t.name;
    else
      ASSERT_TRUE(comes_to_show(tc, details_screen())) << t.name;
    tc.send("Jo\xC3\xA9\r\r\r\r\r");
    ASSERT_TRUE(tc.wait_exit());
    EXPECT_EQ(tc.exit_status(), 0) << t.name;
    EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), expected::header("Jo\x82", "", ""))) << t.name;
  }
}

}  // namespace

}  // namespace vok
