// Whole applications in a real terminal: the program's own binary in a
// pseudo-terminal, its screen read back through a terminal emulator and
// compared cell by cell with the program's images and what was typed, and
// its file compared byte for byte with one built from the format.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "terminal/tty/capabilities.h"
#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

struct RunCase {
  std::string name;
  std::vector<std::string> forms;  // the positions ticked, by their forms' names; empty: every one
  int columns, rows;
  Keyboard keyboard;
  char yes;             // 'Y' or 'y'
  std::string refused = {};  // the form whose first filling is answered "n"; empty: none
  // The terminal's type, and how such a terminal shows colours.
  const char* term = "xterm-256color";
  Look look = Look::Colours;
  bool bold_is_bright = false;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

const Keyboard kCsi{false, "\x7f", false, false};
const Keyboard kSs3CtrlH{true, "\b", false, false};

Keyboard with(Keyboard k, bool alt_d, bool upward, std::string erase = {}, bool letters = false) {
  k.alt_d = alt_d;
  k.upward = upward;
  k.letters = letters;
  if (!erase.empty()) k.erase = std::move(erase);
  return k;
}

const RunCase kRuns[] = {
    {"CoderAlone", {"coder"}, 80, 25, kCsi, 'Y'},
    {"MusicianAlone", {"musician"}, 120, 40, with(kSs3CtrlH, true, false), 'y'},
    {"AnsiArtistAlone", {"ansi"}, 80, 25, with(kSs3CtrlH, true, true, "\x1bOD"), 'Y'},
    {"VgaArtistAlone", {"vga"}, 120, 40, with(kCsi, false, true, "\b"), 'y'},
    {"DistributionSiteAlone", {"distro"}, 80, 25, with(kCsi, true, false, "\x1b[D"), 'Y'},
    {"TextFileWriterAlone", {"txt"}, 120, 40, with(kSs3CtrlH, false, true, "\x7f", true), 'Y'},
    {"EveryPosition", {}, 80, 25, with(kCsi, false, false, {}, true), 'Y', "coder"},
    // The usual default window: rows 1 to 24 shown, row 25 blank throughout.
    {"CoderAt80x24", {"coder"}, 80, 24, with(kSs3CtrlH, true, false), 'Y'},
    {"EveryPositionAt80x24", {}, 80, 24, with(kCsi, true, true), 'y', "ansi"},
    // Terminals of other types: 8 colours, the bright ones bold (shown
    // bright, as the Linux console shows them); none, bold alone; 16.
    {"CoderOnTheLinuxConsole", {"coder"}, 80, 25, kCsi, 'Y', {}, "linux", Look::Colours, true},
    {"MusicianOnAVt220", {"musician"}, 80, 24, with(kCsi, false, false, "\b"), 'Y', {}, "vt220", Look::Mono},
    {"EveryPositionInXterm16Colours", {}, 80, 24, kSs3CtrlH, 'y', "musician", "xterm-16color"},
    {"EveryPositionWide", {}, 120, 40, with(kSs3CtrlH, true, true), 'y', "txt"},
};

// The choice's rows of the forms `names` (every one when empty), or a
// failure naming the one the form cases do not have.
::testing::AssertionResult rows_of(const std::vector<std::string>& names, std::vector<int>& rows) {
  rows.clear();
  if (names.empty()) {
    rows = every_position();
    return ::testing::AssertionSuccess();
  }
  for (const std::string& name : names) {
    const auto found = std::find_if(form_cases().begin(), form_cases().end(),
                                    [&](const FormCase& form) { return form.name == name; });
    if (found == form_cases().end()) return ::testing::AssertionFailure() << "no form " << name;
    rows.push_back(found->position);
  }
  return ::testing::AssertionSuccess();
}

class FullRun : public testing::TestWithParam<RunCase> {};

TEST_P(FullRun, ScreensAndFileAreTheApplicants) {
  const RunCase& run = GetParam();
  std::vector<int> positions;
  ASSERT_TRUE(rows_of(run.forms, positions));
  if (!run.refused.empty()) {
    std::vector<int> refused;
    ASSERT_TRUE(rows_of({run.refused}, refused));
    ASSERT_NE(std::find(positions.begin(), positions.end(), refused[0]), positions.end())
        << run.refused << " is refused but not ticked";
  }
  TempDir dir;
  PtySession pty(VOK_APP_PATH);
  PtyOptions options;
  options.columns = run.columns;
  options.rows = run.rows;
  options.env = {std::string("TERM=") + run.term, "LANG=C.UTF-8"};
  options.look = run.look;
  options.bold_is_bright = run.bold_is_bright;
  ASSERT_TRUE(start_in(pty, dir.path(), options));

  pty.send(" ");
  ASSERT_TRUE(comes_to_show(pty, details_screen())) << "the details";
  Details details;
  ASSERT_TRUE(type_details(run.keyboard, details).play(pty));
  ASSERT_TRUE(comes_to_show(pty, choice_screen(details))) << "the choice of positions";
  ASSERT_TRUE(choose(positions, run.keyboard).play(pty));

  std::string file = expected::header(details.name, details.handle, details.age);
  int refusals = 0;
  for (const FormCase& form : form_cases()) {
    if (std::find(positions.begin(), positions.end(), form.position) == positions.end())
      continue;
    Given given;
    if (form.name == run.refused) {
      ++refusals;
      // Refused: the form runs again from its image, its fields empty and
      // its boxes marked as the first filling left the flags.
      const Filling first = fill(form, 40, run.keyboard, given);
      ASSERT_TRUE(comes_to_show(pty, first.first_prompt)) << form.name << " before its refusal";
      ASSERT_TRUE(first.typing.play(pty));
      ASSERT_TRUE(comes_to_show(pty, first.confirmation)) << form.name << " before its refusal";
      pty.send("n");
    }
    const Filling filling = fill(form, 10 * static_cast<std::size_t>(form.position) + 1, run.keyboard, given);
    ASSERT_TRUE(comes_to_show(pty, filling.first_prompt)) << form.name;
    ASSERT_TRUE(filling.typing.play(pty));
    ASSERT_TRUE(comes_to_show(pty, filling.confirmation)) << form.name;
    pty.send(std::string(1, run.yes));
    file += form.section(given);
  }

  EXPECT_EQ(refusals, run.refused.empty() ? 0 : 1) << "the refusal the case is for never happened";
  ASSERT_TRUE(pty.wait_exit());
  EXPECT_EQ(pty.exit_status(), 0);
  // The closing message stays on the screen after the program has ended.
  EXPECT_TRUE(shows(pty.screen(), closing_screen(), true, {}, pty.look()));
  EXPECT_TRUE(terminal_given_back(pty));
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), file));
  EXPECT_EQ(dir.listing(), "Vok-App.Txt");
  // Where the entry says erased cells take the current background, as
  // libvterm's do (xterm's, the Linux console's), the screens above were
  // drawn with erases, and with EL only where it cannot reach past the cells
  // drawn: a window of 80 columns and 25 rows, or 24 when 24 are drawn. A
  // VT220's entry has no bce: nothing is erased.
  const CapabilityReading entry = read_capabilities(run.term, -1);
  ASSERT_TRUE(entry.caps) << entry.problem;
  const bool bce = entry.caps->bce;
  EXPECT_EQ(std::regex_search(pty.output(), std::regex("\x1b\\[[0-9]*X")), bce) << "ECH";
  EXPECT_EQ(pty.output().find("\x1b[K") != std::string::npos,
            bce && run.columns == 80 && (run.rows == 25 || run.rows == 24))
      << "EL";
}

// Each position has a run of its own, alone, and runs of every position
// refuse each form at least once between them: a new position gets its run.
TEST(FullRunCases, EveryFormRunsAloneAndEveryRefusalIsOfAForm) {
  std::set<std::string> alone, every;
  for (const RunCase& run : kRuns) {
    if (run.forms.size() == 1) alone.insert(run.forms[0]);
    if (!run.refused.empty()) {
      EXPECT_TRUE(run.forms.empty() || std::find(run.forms.begin(), run.forms.end(), run.refused) != run.forms.end())
          << run.name << " refuses a form it does not tick";
    }
  }
  for (const FormCase& form : form_cases()) every.insert(form.name);
  EXPECT_EQ(alone, every) << "a form with no run of its own, or a run of a form the cases lack";
}

INSTANTIATE_TEST_SUITE_P(Applications, FullRun, testing::ValuesIn(kRuns),
                         [](const auto& info) { return info.param.name; });

}  // namespace

}  // namespace vok
