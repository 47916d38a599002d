// Standard input that is no terminal: nothing at all, or a short script of
// keys through a pipe, with standard output going to a file. A script that
// ends before the application does is input that ended: status 74, no file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/checks.h"
#include "tests/support/program_run.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"
#include "tests/support/key_script.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vterm_screen.h"

namespace vok {

namespace {

const std::string kEnded = "vok-app: keyboard input ended\n";
// The terminal type and the locale the output is read in, whatever the test's own.
const std::vector<std::string> kTerminal = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

std::string musician_keys() {
  return key_script::enter_everything(form_case("musician"), "Y");
}

struct Source {
  const char* name;
  std::optional<std::string> script;  // none: /dev/null
  int status;
  std::string file;                   // empty: the earlier file stays
  std::string error;
};

void PrintTo(const Source& s, std::ostream* os) { *os << s.name; }

// Built when the tests are listed: the expected sections use tables that
// another file initialises.
std::vector<Source> sources() {
  return {
    {"DevNull", std::nullopt, 74, "", kEnded},
    {"EmptyScript", "", 74, "", kEnded},
    {"ScriptCutShort", " Ann\rAcid", 74, "", kEnded},
    {"ScriptCutShortInAForm", " \r\r\r\r \r\r\rTwo", 74, "", kEnded},
    {"EmptyApplication", " \r\r\r\r\r", 0, expected::header("", "", ""), ""},
    {"Details", " Ann\rAcid\r17\r555-0134\r\r", 0, expected::header("Ann", "Acid", "17"), ""},
    {"Musician", " \r\r\r\r\x1b[B \r" + musician_keys(), 0,
     expected::header("", "", "") + expected::musician_section({}), ""},
  };
}

class KeyboardSource : public testing::TestWithParam<Source> {};

TEST_P(KeyboardSource, IsReadForKeysAndItsEndEndsTheRun) {
  const Source& source = GetParam();
  TempDir dir;
  dir.write("Vok-App.Txt", kEarlierApplication);
  CommandOptions options;
  options.input = source.script;
  options.cwd = dir.path();
  options.env = kTerminal;
  const CommandResult r = run_command({VOK_APP_PATH}, options);
  ASSERT_TRUE(r.finished) << "still running at the time limit";
  EXPECT_EQ(r.status, source.status);
  EXPECT_EQ(r.err, source.error);
  EXPECT_EQ(dir.listing(), "Vok-App.Txt");
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), source.file.empty() ? kEarlierApplication : source.file));

  // What went to standard output still draws the screen and leaves a
  // terminal, had it been one, clean.
  vt::Screen screen(80, 25);
  screen.write(r.out);
  EXPECT_TRUE(screen.cursor_visible());
  EXPECT_TRUE(screen.pen_is_default());
  if (source.status == 0) {
    EXPECT_EQ(screen.row_text(1).substr(0, 44), "Writing the application file to Vok-App.Txt ");
  }
}

// Standard output that cannot be written (/dev/full always fails) is a
// screen that is gone: the run ends at once, no file written.
TEST(ScreenLost, EndsWithStatus74AndWritesNothing) {
  TempDir dir;
  dir.write("Vok-App.Txt", kEarlierApplication);
  CommandOptions options;
  options.input = " \r\r\r\r\r";
  options.cwd = dir.path();
  options.output_file = "/dev/full";
  options.env = kTerminal;
  const CommandResult r = run_command({VOK_APP_PATH}, options);
  ASSERT_TRUE(r.finished) << "still running at the time limit";
  EXPECT_EQ(r.status, 74);
  EXPECT_EQ(r.err, "vok-app: the screen can no longer be written\n");
  EXPECT_EQ(dir.listing(), "Vok-App.Txt");
  EXPECT_EQ(dir.read("Vok-App.Txt"), kEarlierApplication);
}

INSTANTIATE_TEST_SUITE_P(Sources, KeyboardSource, testing::ValuesIn(sources()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace vok
