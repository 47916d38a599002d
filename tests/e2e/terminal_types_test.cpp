// What the program makes of the terminal that TERM names. One that cannot
// place the cursor is told so on standard error, with status 2, before
// anything is sent to it; standard output that is a pipe or a file is no
// terminal and is never asked about one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/checks.h"
#include "tests/e2e/applicant.h"
#include "tests/support/program_run.h"
#include "tests/support/expected_sections.h"
#include "tests/support/pty_session.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

struct Unusable {
  const char* name;
  std::vector<std::string> env;
  std::string error;
};

void PrintTo(const Unusable& u, std::ostream* os) { *os << u.name; }

const Unusable kUnusable[] = {
    {"NoTerm", {"LANG=C.UTF-8"}, "vok-app: TERM is not set, so the terminal is not known\n"},
    {"EmptyTerm", {"TERM=", "LANG=C.UTF-8"}, "vok-app: TERM is not set, so the terminal is not known\n"},
    {"Dumb", {"TERM=dumb", "LANG=C.UTF-8"}, "vok-app: the terminal type 'dumb' cannot place the cursor\n"},
    {"HardCopy", {"TERM=lpr", "LANG=C.UTF-8"}, "vok-app: the terminal type 'lpr' cannot place the cursor\n"},
    {"Unknown", {"TERM=no-such-terminal", "LANG=C.UTF-8"},
     "vok-app: the terminal type 'no-such-terminal' is not known to terminfo\n"},
    // A TERM that would retitle and clear the terminal the message is read on.
    {"Hostile", {"TERM=\x1b]0;owned\a\x1b[2J\x9b" "6n\\x", "LANG=C.UTF-8"},
     "vok-app: the terminal type '\\x1b]0;owned\\x07\\x1b[2J\\x9b6n\\\\x' is not known to terminfo\n"},
};

class UnusableTerminal : public testing::TestWithParam<Unusable> {};

TEST_P(UnusableTerminal, IsToldWhyWithStatus2AndSentNothing) {
  TempDir dir;
  PtySession app(VOK_APP_PATH);
  PtyOptions options;
  options.cwd = dir.path();
  options.env = GetParam().env;
  options.stderr_apart = true;
  app.start(options);
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 2);
  EXPECT_EQ(app.error_output(), GetParam().error);
  EXPECT_EQ(app.output(), "");
  EXPECT_TRUE(app.modes_restored());
  EXPECT_EQ(dir.listing(), "");
}

INSTANTIATE_TEST_SUITE_P(Terms, UnusableTerminal, testing::ValuesIn(kUnusable),
                         [](const auto& info) { return std::string(info.param.name); });

// Scripted runs write the screen to a file: whatever TERM says, the same
// bytes, the same application.
TEST(OutputThatIsNoTerminal, IsTheSameWhateverTerm) {
  std::string first;
  for (const char* term : {"TERM=xterm-256color", "TERM=dumb", "TERM="}) {
    TempDir dir;
    CommandOptions options;
    options.input = " Ann\r\r\r\r\r";
    options.cwd = dir.path();
    options.env = {term};
    const CommandResult r = run_command({VOK_APP_PATH}, options);
    ASSERT_TRUE(r.finished) << term;
    EXPECT_EQ(r.status, 0) << term;
    EXPECT_EQ(r.err, "") << term;
    EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), expected::header("Ann", "", ""))) << term;
    if (first.empty()) first = r.out;
    EXPECT_EQ(r.out, first) << term;
  }
  EXPECT_NE(first.find("\x1b[0m\x1b[H\x1b[2J"), std::string::npos);
}

// xterm in its HP keyboard mode sends Escape B for cursor down, which the
// built-in forms read as Alt+B: its entry says otherwise, and is followed.
TEST(EntryKeys, CursorDownAsTheEntrySpellsIt) {
  TempDir dir;
  PtySession app(VOK_APP_PATH);
  PtyOptions options;
  options.cwd = dir.path();
  options.env = {"TERM=xterm-hp", "LANG=C.UTF-8"};
  options.look = Look::Colours;
  options.bold_is_bright = true;
  ASSERT_TRUE(start_in(app, dir.path(), options));
  app.send(" ");
  ASSERT_TRUE(app.wait_for_text(24, "eNTeR YoUR NaMe"));
  app.send("\r\r\r\r");
  ASSERT_TRUE(app.wait_for_text(24, "USe THe CURSoR KeYS"));
  // Down to the musician, ticked, and the choice ended.
  app.send("\x1b" "B \r");
  ASSERT_TRUE(comes_to_show(app, first_prompt_screen(form_case("musician"))));
}

}  // namespace

}  // namespace vok
