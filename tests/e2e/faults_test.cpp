// The faults of the real program, each a table of where it happens: a run
// caught where it waits, ended by every signal that ends a process, its
// terminal hung up, stopped and continued, its window made too small.
// Whatever happens, the terminal is given back, no partial or temporary file
// is left, and an earlier application file stays as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/colours.h"
#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/fault.h"
#include "tests/e2e/places.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/expected_sections.h"
#include "tests/support/bouncing.h"
#include "tests/support/form_cases.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

std::string signal_name(int s) {
  if (s == SIGRTMIN) return "RTMIN";
  if (s == SIGRTMAX) return "RTMAX";
  return sigabbrev_np(s);
}

struct SignalCase {
  int signal;
  WaitPlace place;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << signal_name(c.signal) << " at " << c.place.name; }

// Every signal whose default action ends a process, where the run waits.
std::vector<SignalCase> signal_cases() {
  std::vector<SignalCase> cases;
  // What a shell, a person at another terminal or a hang-up sends, at every
  // place a run waits.
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT})
    for (const WaitPlace& p : places()) cases.push_back({s, p});
  // A crash, while the intro has the cursor hidden.
  for (int s : {SIGSEGV, SIGABRT}) cases.push_back({s, place("Intro")});
  // All the others, in a field.
  for (int s : {SIGTRAP, SIGUSR1, SIGUSR2, SIGALRM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS,
                SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGRTMIN, SIGRTMAX})
    cases.push_back({s, place("Field")});
  return cases;
}

class SignalAtPlace : public Fault, public testing::WithParamInterface<SignalCase> {};

TEST_P(SignalAtPlace, EndsByItWithTheTerminalGivenBackAndTheFileUntouched) {
  app.start(options());
  ASSERT_TRUE(GetParam().place.reach(app));
  EXPECT_EQ(app.screen().cursor_visible(), GetParam().place.cursor_shown);
  app.signal(GetParam().signal);
  ASSERT_TRUE(app.wait_exit());
  EXPECT_TRUE(app.signalled());
  EXPECT_EQ(app.end_signal(), GetParam().signal);
  EXPECT_TRUE(terminal_given_back(app));
  expect_earlier_file_alone();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtPlace, testing::ValuesIn(signal_cases()), [](const auto& info) {
  return signal_name(info.param.signal) + "At" + info.param.place.name;
});

class HangUpAtPlace : public Fault, public testing::WithParamInterface<WaitPlace> {};

TEST_P(HangUpAtPlace, EndsWithStatus74AndWritesNothing) {
  PtyOptions o = options();
  o.stderr_apart = true;
  app.start(o);
  ASSERT_TRUE(GetParam().reach(app));
  app.close_terminal();
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 74);
  EXPECT_EQ(app.error_output(), "vok-app: keyboard input ended\n");
  expect_earlier_file_alone();
}

INSTANTIATE_TEST_SUITE_P(HangUps, HangUpAtPlace, testing::ValuesIn(places()),
                         [](const auto& info) { return info.param.name; });

// Once the last form is confirmed the answers are complete: a hang-up during
// the closing wipe must not lose them.
TEST_F(Fault, AHangUpAfterTheLastConfirmationStillWritesTheApplication) {
  app.start(options());
  ASSERT_TRUE(reach_coder_field(app));
  app.send("cal" + finish_coder_form());
  // The wipe has begun when the frame's bottom row is gone.
  ASSERT_TRUE(app.wait_for([&] { return app.row_text(22) == std::string(80, ' '); }));
  app.close_terminal();
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_EQ(dir.listing(), "Vok-App.Txt");
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), pascal_application()));
}

// What a place looks like when the run is back there, as it was left.
::testing::AssertionResult shows_as_left(PtySession& app, const std::string& where) {
  if (where == "Field") return comes_to_show(app, coder_field_screen("Pas"));
  if (!bouncing(app)) return ::testing::AssertionFailure() << "the intro does not bounce";
  if (app.screen().cursor_visible()) return ::testing::AssertionFailure() << "the intro shows the cursor";
  return ::testing::AssertionSuccess();
}

// A run that is to go on from where a fault left it.
class Resumed : public Fault {
 protected:
  void carry_on(const std::string& where);
};

// From where the run was left to its end: the coder form finished and its
// file written, or, from the intro, on to the details and then ended by
// SIGTERM.
void Resumed::carry_on(const std::string& where) {
  if (where == "Field") {
    app.send("cal");
    ASSERT_TRUE(comes_to_show(app, coder_field_screen("Pascal")));
    EXPECT_EQ(app.modes().c_lflag & (ECHO | ICANON), 0u);
    app.send(finish_coder_form());
    ASSERT_TRUE(app.wait_exit());
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_TRUE(terminal_given_back(app));
    EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), pascal_application()));
    return;
  }
  app.send(" ");
  ASSERT_TRUE(app.wait_for_text(kPromptRow, "eNTeR YoUR NaMe"));
  app.signal(SIGTERM);
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.end_signal(), SIGTERM);
  EXPECT_TRUE(terminal_given_back(app));
  expect_earlier_file_alone();
}

struct StopCase {
  const char* name;
  const char* place;
  // With job control the kernel stops it; without (the program leads its own
  // session, as under setsid or some terminal emulators) it does not, and the
  // program gives the terminal back, takes it again at once and carries on.
  bool job_control;
  std::string typed_while_stopped;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

const StopCase kStops[] = {
    {"AtTheIntro", "Intro", true, "garbage the shell left"},
    {"InAField", "Field", true, ""},
    {"InAFieldWithoutJobControl", "Field", false, ""},
};

class Stopped : public Resumed, public testing::WithParamInterface<StopCase> {};

TEST_P(Stopped, GivesTheTerminalBackAndComesBackWhole) {
  const StopCase& c = GetParam();
  PtyOptions o = options();
  o.job_control = c.job_control;
  app.start(o);
  ASSERT_TRUE(place(c.place).reach(app));
  std::size_t before = app.output().size();
  app.signal(SIGTSTP);
  if (c.job_control) {
    ASSERT_TRUE(app.wait_for([&] { return app.stopped(); }));
    EXPECT_TRUE(terminal_given_back(app));
    // While it is stopped, the shell writes over the screen.
    app.write_to_terminal("\x1b[H\x1b[2J$ jobs\r\n[1]+  Stopped    vok-app\r\n$ fg\r\n");
    ASSERT_TRUE(app.wait_for_text(1, "$ jobs"));
    if (!c.typed_while_stopped.empty()) app.send(c.typed_while_stopped);
    before = app.output().size();
    app.signal(SIGCONT);
  }
  // Raw mode again, and the whole screen drawn again from a cleared one.
  ASSERT_TRUE(app.wait_for([&] { return (app.modes().c_lflag & (ECHO | ICANON)) == 0; }));
  ASSERT_TRUE(app.wait_for([&] { return app.output().find("\x1b[2J", before) != std::string::npos; }));
  ASSERT_TRUE(shows_as_left(app, c.place));
  carry_on(c.place);
}

INSTANTIATE_TEST_SUITE_P(Stops, Stopped, testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

// The console's rows 2 to 25 of `s` on a terminal's rows 1 to 24.
ScreenState from_row_two(const ScreenState& s) {
  ScreenState seen = blank_screen(0x07);
  for (int y = 2; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) {
      seen.cells[ScreenState::offset(x, y - 1)] = s.ch(x, y);
      seen.cells[ScreenState::offset(x, y - 1) + 1] = s.colour(x, y);
    }
  seen.x = s.x;
  seen.y = s.y - 1;
  seen.cursor = s.cursor;
  return seen;
}

TEST_F(Fault, AtEightyByTwentyFourTextOnRow25ScrollsTheViewByARow) {
  PtyOptions o = options();
  o.rows = 24;
  app.start(o);
  ASSERT_TRUE(reach_coder_field(app));
  // Line feeds typed into the field of other languages (row 12) take the
  // cursor down to row 25, where the next letter goes.
  const std::string feeds(kRows - 12, '\n');
  app.send(feeds);
  ScreenState want = coder_field_screen("Pas");
  want.y = kRows;
  ASSERT_TRUE(comes_to_show(app, from_row_two(want))) << "the cursor on row 25";
  app.send("a");
  put(want, want.x, kRows, "a", 0x0F);  // the field's white
  ++want.x;
  ASSERT_TRUE(comes_to_show(app, from_row_two(want))) << "a letter on row 25";

  app.send(finish_coder_form());
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  Given given;
  given.texts["otherlang"] = "Pas" + feeds + "a";
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), empty_application() + expected::coder_section(given)));
}

struct Size {
  int columns, rows;
};

struct NarrowCase {
  const char* place;
  // Keys that would move the run on from there.
  std::string keys;
  Size back_to;
};

void PrintTo(const NarrowCase& c, std::ostream* os) {
  *os << c.place << ", back to " << c.back_to.columns << " x " << c.back_to.rows;
}

const NarrowCase kNarrow[] = {
    {"Intro", " ", {80, 25}},
    // Typed, then Enter, which would end the field.
    {"Field", "xyz\r\r", {80, 24}},
    {"Field", "xyz\r\r", {80, 25}},
    {"Field", "xyz\r\r", {120, 40}},
};

class TooSmall : public Resumed, public testing::WithParamInterface<NarrowCase> {};

TEST_P(TooSmall, ShowsANoticeDropsTheKeysAndFittingAgainRedrawsEverything) {
  const NarrowCase& c = GetParam();
  app.start(options());
  ASSERT_TRUE(place(c.place).reach(app));
  app.resize(60, 20);
  ASSERT_TRUE(app.wait_for([&] { return app.row_text(1).find("80 x 24") != std::string::npos; }));
  EXPECT_NE(app.row_text(1).find("60 x 20"), std::string::npos);
  // Where the notice's lines break is the renderer's tests' business.
  std::string notice;
  for (int y = 1; y <= 20; ++y) notice += app.row_text(y) + "\n";
  EXPECT_NE(notice.find("Keys typed meanwhile are dropped."), std::string::npos) << notice;
  app.send(c.keys);
  // Time for the program to read them while the notice still shows.
  app.wait_for([] { return false; }, std::chrono::milliseconds(300));

  app.resize(c.back_to.columns, c.back_to.rows);
  ASSERT_TRUE(app.wait_for([&] { return app.row_text(1).find("80 x 24") == std::string::npos; }));
  ASSERT_TRUE(shows_as_left(app, c.place));
  // A while later still where it was: the keys went nowhere (the intro's
  // text bounces on, unseen while the notice showed).
  app.wait_for([] { return false; }, std::chrono::milliseconds(300));
  ASSERT_TRUE(shows_as_left(app, c.place));
  EXPECT_EQ(app.row_text(kPromptRow).find("eNTeR YoUR NaMe"), std::string::npos);
  carry_on(c.place);
}

INSTANTIATE_TEST_SUITE_P(BackTo, TooSmall, testing::ValuesIn(kNarrow), [](const auto& info) {
  return std::string(info.param.place) + "To" + std::to_string(info.param.back_to.columns) + "x" +
         std::to_string(info.param.back_to.rows);
});

}  // namespace

}  // namespace vok
