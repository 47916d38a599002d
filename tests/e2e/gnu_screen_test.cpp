// One application typed into GNU screen, which erases in the terminal's
// default background (no bce): the program, told so by screen's entry, writes
// its blanks, and every screen shows the right background everywhere. screen
// runs in a pseudo-terminal of its own and draws its window there, read back
// through libvterm.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/support/bouncing.h"
#include "tests/support/form_cases.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

TEST(GnuScreen, AnApplicationShowsEveryBackgroundWithoutBce) {
  if (!std::filesystem::exists("/usr/bin/screen")) GTEST_SKIP() << "GNU screen is not installed";
  TempDir dir;
  // screen keeps its sockets in a directory only its user may enter.
  const std::filesystem::path sockets = dir / "screens";
  ::mkdir(sockets.c_str(), 0700);
  // The window's terminal type: GNU screen with 256 colours, erasing as
  // screen does by default, in the default background.
  // No detaching: a hang-up at the test's end ends screen.
  dir.write("screenrc", "startup_message off\nautodetach off\nterm screen-256color\n");
  PtySession pty(VOK_APP_PATH);
  PtyOptions options;
  options.runner = {"/usr/bin/screen", "-c", (dir / "screenrc").string()};
  options.runner.insert(options.runner.end(), kProgramThenWindowKept.begin(), kProgramThenWindowKept.end());
  options.env.push_back("SCREENDIR=" + sockets.string());
  ASSERT_TRUE(start_in(pty, dir.path(), options));
  ASSERT_TRUE(bouncing(pty)) << "the intro";

  pty.send(" ");
  ASSERT_TRUE(comes_to_show(pty, details_screen())) << "the details";
  const Keyboard keyboard;
  Details details;
  ASSERT_TRUE(type_details(keyboard, details).play(pty));
  ASSERT_TRUE(comes_to_show(pty, choice_screen(details))) << "the choice of positions";
  const FormCase& coder = form_case("coder");
  ASSERT_TRUE(choose({coder.position}, keyboard).play(pty));
  Given given;
  const Filling filling = fill(coder, 3, keyboard, given);
  ASSERT_TRUE(comes_to_show(pty, filling.first_prompt)) << "the coder form";
  ASSERT_TRUE(filling.typing.play(pty));
  ASSERT_TRUE(comes_to_show(pty, filling.confirmation)) << "the coder form's confirmation";
  pty.send("Y");
  ASSERT_TRUE(comes_to_show(pty, closing_screen())) << "the closing message";
  ASSERT_TRUE(pty.wait_for([&] { return dir.read("status").ends_with('\n'); }));
  EXPECT_EQ(dir.read("status"), "0\n");
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"),
                         expected::header(details.name, details.handle, details.age) + coder.section(given)));
}

}  // namespace

}  // namespace vok
