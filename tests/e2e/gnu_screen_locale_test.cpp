// One application typed into GNU screen in the C locale, which has no box
// drawing: the program must draw with the line-drawing set of screen's entry
// and the nearest ASCII. screen runs in a pseudo-terminal read back through
// libvterm, as a person's terminal would show it, and every screen is
// checked cell by cell against the console.
#include <gtest/gtest.h>

#include <string>

#include "terminal/charset/encoding.h"
#include "terminal/tty/capabilities.h"
#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/support/program_run.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/encoded_glyphs.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

constexpr const char* kScreen = "/usr/bin/screen";

TEST(GnuScreen, AnApplicationInTheCLocaleIsDrawnWithTheLineDrawingSet) {
  if (run_command({kScreen, "-v"}).status > 1) GTEST_SKIP() << "GNU screen is not installed";
  TempDir dir;
  // No start-up message, no status line to take a row, an escape key no test
  // types, and no detaching: a hang-up ends screen.
  dir.write("screenrc",
            "startup_message off\nautodetach off\nhardstatus off\nvbell off\nterm screen\nescape ^]]\nmsgwait 0\n");
  const std::filesystem::path sockets = dir / "sockets";
  std::filesystem::create_directory(sockets);
  std::filesystem::permissions(sockets, std::filesystem::perms::owner_all);

  PtySession screen{VOK_APP_PATH};
  PtyOptions options;
  options.env = {"TERM=xterm-256color", "LANG=C", "SCREENDIR=" + sockets.string(), "HOME=" + dir.path().string(),
                 "PATH=/usr/bin:/bin"};
  options.runner = {kScreen, "-c", (dir / "screenrc").string()};
  options.runner.insert(options.runner.end(), kProgramThenWindowKept.begin(), kProgramThenWindowKept.end());
  options.cwd = dir.path();
  screen.start(options);

  const CapabilityReading entry = read_capabilities("screen", -1);
  ASSERT_TRUE(entry.caps) << entry.problem;
  const auto encoding = make_codeset_encoding("ANSI_X3.4-1968", *entry.caps);
  ASSERT_FALSE(encoding->line_drawing().start.empty());
  const GlyphOf glyph_of = shown_by(*encoding, "ANSI_X3.4-1968");
  const ScreenOf shown = [&]() -> const vt::Screen& { return screen.screen(); };
  const auto comes_to_show = [&](const ScreenState& want) { return vok::comes_to_show(screen, want, shown, glyph_of); };

  ASSERT_TRUE(comes_to_read(screen, "-= PReSS Da KeY =-", shown));
  screen.send(" ");
  ASSERT_TRUE(comes_to_show(details_screen()));

  const Details details{"Jo Bloggs", "J0B", "17", "555-0134"};
  screen.send(details.name + "\r" + details.handle + "\r" + details.age + "\r" + details.number + "\r");
  ASSERT_TRUE(comes_to_show(choice_screen(details)));

  // The coder: its first box ticked, a text in every field.
  screen.send(" \r");
  const FormCase& coder = form_case("coder");
  ASSERT_TRUE(comes_to_show(first_prompt_screen(coder)));
  Given given;
  int n = 0;
  for (const StepCase& step : coder.steps) {
    for (std::size_t i = 0; i < step.boxes.size(); ++i) {
      if (i == 0) {
        screen.send(" ");
        given.ticked.insert(step.boxes[i].flag);
      }
      screen.send("\r");
    }
    for (const LineCase& line : step.lines) {
      const std::string text =
          std::string(1, 'x').append(std::to_string(n++ % 10)).substr(0, static_cast<std::size_t>(line.capacity));
      screen.send(text + "\r");
      given.texts[line.field] = text;
    }
  }
  screen.send("y");
  ASSERT_TRUE(comes_to_show(closing_screen()));
  ASSERT_TRUE(screen.wait_for([&] { return dir.read("status").ends_with('\n'); }));
  EXPECT_EQ(dir.read("status"), "0\n");
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), expected::header(details.name, details.handle, details.age) +
                                                      coder.section(given)));
}

}  // namespace

}  // namespace vok
