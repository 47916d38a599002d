// A run caught where it waits: ended by a signal, its terminal hung up,
// stopped and continued, its window made too small. Whatever happens, the
// terminal is given back, no partial or temporary file is left, and an
// earlier application file stays as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/fault.h"
#include "tests/e2e/places.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

struct SignalCase {
  int signal;
  WaitPlace place;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << sigabbrev_np(c.signal) << " at " << c.place.name; }

class SignalAtPlace : public Fault, public testing::WithParamInterface<SignalCase> {};

TEST_P(SignalAtPlace, EndsByItWithTheTerminalGivenBackAndTheFileUntouched) {
  app.start(options());
  ASSERT_TRUE(GetParam().place.reach(app));
  app.signal(GetParam().signal);
  ASSERT_TRUE(app.wait_exit());
  EXPECT_TRUE(app.signalled());
  EXPECT_EQ(app.end_signal(), GetParam().signal);
  EXPECT_TRUE(terminal_given_back(app));
  expect_earlier_file_alone();
}

std::vector<SignalCase> signal_cases() {
  std::vector<SignalCase> cases;
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT})
    for (const WaitPlace& p : places()) cases.push_back({s, p});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtPlace, testing::ValuesIn(signal_cases()), [](const auto& info) {
  return std::string(sigabbrev_np(info.param.signal)) + "At" + info.param.place.name;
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

TEST_F(Fault, StoppedInAFieldGivesTheTerminalBackAndComesBackWhole) {
  PtyOptions o = options();
  o.job_control = true;
  app.start(o);
  ASSERT_TRUE(reach_coder_field(app));
  app.signal(SIGTSTP);
  ASSERT_TRUE(app.wait_for([&] { return app.stopped(); }));
  EXPECT_TRUE(terminal_given_back(app));

  // While it is stopped, the shell writes over the screen.
  app.write_to_terminal("\x1b[H\x1b[2J$ jobs\r\n[1]+  Stopped    vok-app\r\n$ fg\r\n");
  ASSERT_TRUE(app.wait_for_text(1, "$ jobs"));
  app.signal(SIGCONT);
  ASSERT_TRUE(app.wait_for([&] { return (app.modes().c_lflag & (ECHO | ICANON)) == 0; }));
  ASSERT_TRUE(comes_to_show(app, coder_field_screen("Pas")));

  app.send("cal" + finish_coder_form());
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_TRUE(terminal_given_back(app));
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), pascal_application()));
}

// Without job control (the program leads its own session, as under setsid
// or some terminal emulators) the kernel does not stop it: it gives the
// terminal back, takes it again at once and carries on whole.
TEST_F(Fault, StopWithoutJobControlCarriesOn) {
  app.start(options());
  ASSERT_TRUE(reach_coder_field(app));
  const std::size_t before = app.output().size();
  app.signal(SIGTSTP);
  // The whole screen drawn again, from a cleared one.
  ASSERT_TRUE(app.wait_for([&] { return app.output().find("\x1b[2J", before) != std::string::npos; }));
  ASSERT_TRUE(comes_to_show(app, coder_field_screen("Pas")));
  app.send("cal");
  ASSERT_TRUE(comes_to_show(app, coder_field_screen("Pascal")));
  EXPECT_EQ(app.modes().c_lflag & (ECHO | ICANON), 0u);
  app.send(finish_coder_form());
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_TRUE(terminal_given_back(app));
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), pascal_application()));
}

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

void PrintTo(const Size& s, std::ostream* os) { *os << s.columns << " x " << s.rows; }

class Resized : public Fault, public testing::WithParamInterface<Size> {};

TEST_P(Resized, TooSmallShowsANoticeAndFittingAgainRedrawsEverything) {
  app.start(options());
  ASSERT_TRUE(reach_coder_field(app));
  app.resize(60, 20);
  ASSERT_TRUE(app.wait_for([&] { return app.row_text(1).find("80 x 24") != std::string::npos; }));
  EXPECT_NE(app.row_text(1).find("60 x 20"), std::string::npos);
  EXPECT_NE(app.screen().row_text(3).find("Keys typed meanwhile are dropped."), std::string::npos);
  // Typed while the window is too small, then Enter, which would end the
  // field: dropped, and the form waits where it was.
  app.send("xyz\r\r");
  // Time for the program to read them while the notice still shows.
  app.wait_for([] { return false; }, std::chrono::milliseconds(300));

  app.resize(GetParam().columns, GetParam().rows);
  ASSERT_TRUE(comes_to_show(app, coder_field_screen("Pas")));
  app.send("cal");
  ASSERT_TRUE(comes_to_show(app, coder_field_screen("Pascal")));
  app.send(finish_coder_form());
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_TRUE(terminal_given_back(app));
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), pascal_application()));
}

INSTANTIATE_TEST_SUITE_P(BackTo, Resized, testing::Values(Size{80, 24}, Size{80, 25}, Size{120, 40}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" + std::to_string(info.param.rows);
                         });

}  // namespace

}  // namespace vok
