// The form as a board's door, run as boards run it: DOOR32.SYS with the
// caller's socket as a handle (here one end of a socket pair, the tests' own
// telnet client on the other), DOOR.SYS on a pseudo-terminal whose TERM says
// xterm; and the drop files a door must refuse at once.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "terminal/charset/encoding.h"
#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/encoded_glyphs.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"
#include "tests/support/program_run.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"
#include "tests/telnet/telnet_caller.h"

namespace vok {

namespace {

std::filesystem::path write_file(const TempDir& dir, const std::string& name, const std::vector<std::string>& lines) {
  const auto file = dir.path() / name;
  std::ofstream out(file, std::ios::binary);
  for (const std::string& l : lines) out << l << "\r\n";
  return file;
}

std::vector<std::string> door32(const std::string& comm, const std::string& handle) {
  return {comm, handle, "38400", "ENiGMA 0.0.14", "12", "Ann Applicant", "Ann", "20", "55", "1", "3"};
}

std::vector<std::string> door_sys(const std::string& rows) {
  std::vector<std::string> v(52, "0");
  v[0] = "COM0:";
  v[19] = "GR";
  v[20] = rows;
  v[35] = "Ann";
  return v;
}

constexpr const char* kFarewell = "press a key to return to the board";

// The caller's client answers the door's offers, or, having answered the
// board's, answers nothing more: the form comes either way.
class Door32Socket : public testing::TestWithParam<bool> {};

TEST_P(Door32Socket, AWholeApplicationOnTheCallersConnection) {
  TempDir dir, board;
  const auto drop = write_file(board, "DOOR32.SYS", door32("2", "5"));
  TelnetCaller tc(VOK_APP_PATH);
  CallerOptions options;
  options.args = {"--door", drop.string()};
  options.env = {"TERM=xterm-256color", "LANG=C.UTF-8"};
  options.cwd = dir.path();
  options.handle = 5;
  options.answers = GetParam();
  tc.start(options);
  const ScreenOf screen = [&]() -> const vt::Screen& { return tc.screen(); };
  ASSERT_TRUE(comes_to_read(tc, "-= PReSS Da KeY =-", screen));
  tc.send(" ");
  ASSERT_TRUE(comes_to_show(tc, details_screen(), screen, cp437_glyphs()));
  tc.send("Ann\r\xE2\x96\x91\r17\r555\r");
  ASSERT_TRUE(comes_to_show(tc, choice_screen({"Ann", "\xB0", "17", "555"}), screen, cp437_glyphs()));
  // The last position's form.
  const Keyboard keyboard;
  const FormCase& form = form_cases().back();
  ASSERT_TRUE(choose({form.position}, keyboard).play(tc));
  Given given;
  const Filling filling = fill(form, 7, keyboard, given);
  ASSERT_TRUE(comes_to_show(tc, filling.first_prompt, screen, cp437_glyphs())) << form.name;
  ASSERT_TRUE(filling.typing.play(tc));
  ASSERT_TRUE(comes_to_show(tc, filling.confirmation, screen, cp437_glyphs())) << form.name;
  tc.send("Y");
  // The closing message stays, with the line below it, until a key.
  ASSERT_TRUE(comes_to_read(tc, kFarewell, screen));
  EXPECT_TRUE(shows_cell(tc.screen().cell(1, 4), 'y', 0x0C, cp437_glyphs()));
  EXPECT_FALSE(tc.wait_exit(std::chrono::milliseconds(300))) << "ended before the key";
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), expected::header("Ann", "\xB0", "17") + form.section(given)));
  tc.send("x");
  ASSERT_TRUE(tc.wait_exit());
  EXPECT_EQ(tc.exit_status(), 0) << tc.error_output();
  EXPECT_EQ(tc.error_output(), "");
}

INSTANTIATE_TEST_SUITE_P(Clients, Door32Socket, testing::Bool(),
                         [](const auto& info) { return info.param ? "Answering" : "Silent"; });

// A directory where no file can be written: the caller on the socket is told,
// as a terminal is, and the board's log gets the reason.
TEST(Door32SocketFault, TheFileErrorReachesTheCaller) {
  TempDir dir, board;
  std::filesystem::create_directory(dir.path() / "Vok-App.Txt");
  const auto drop = write_file(board, "DOOR32.SYS", door32("2", "5"));
  TelnetCaller tc(VOK_APP_PATH);
  CallerOptions options;
  options.args = {"--door", drop.string()};
  options.cwd = dir.path();
  options.handle = 5;
  tc.start(options);
  ASSERT_TRUE(tc.wait_exit());
  EXPECT_EQ(tc.exit_status(), 75);
  EXPECT_NE(tc.data().find("Error Writing to file!"), std::string::npos) << tc.data();
  EXPECT_EQ(tc.error_output(), "vok-app: cannot write Vok-App.Txt: Is a directory\n");
}

// The screen of a code page 437 terminal behind a board's pseudo-terminal.
class Cp437Terminal {
 public:
  explicit Cp437Terminal(const PtySession& app) : app_(app) { screen_.show_bold_as_bright(); }
  const vt::Screen& screen() {
    screen_.write(to_utf8(std::string_view(app_.output()).substr(read_), "CP437"));
    read_ = app_.output().size();
    return screen_;
  }

 private:
  const PtySession& app_;
  vt::Screen screen_{80, 25};
  std::size_t read_ = 0;
};

TEST(DoorSysPty, CodePage437WhateverTermSays) {
  TempDir dir, board;
  const auto drop = write_file(board, "DOOR.SYS", door_sys("25"));
  PtySession app(VOK_APP_PATH);
  PtyOptions options;
  options.env = {"TERM=xterm", "LANG=C.UTF-8"};
  options.args = {"--door", drop.string()};
  options.cwd = dir.path();
  app.start(options);
  Cp437Terminal terminal(app);
  const ScreenOf screen = [&]() -> const vt::Screen& { return terminal.screen(); };
  ASSERT_TRUE(comes_to_read(app, "-= PReSS Da KeY =-", screen));
  app.send(" ");
  ASSERT_TRUE(comes_to_show(app, details_screen(), screen, cp437_glyphs()));
  app.send("Ann\r\x82\r17\r555\r\r");
  ASSERT_TRUE(comes_to_read(app, kFarewell, screen));
  app.send("\x1b[A");  // a cursor key is one key
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), expected::header("Ann", "\x82", "17")));
  EXPECT_EQ(app.unread_input(), "");
  // No DEC line drawing, no UTF-8: the box drawing went as its own bytes.
  EXPECT_EQ(app.output().find("\x1b(0"), std::string::npos);
  EXPECT_EQ(app.output().find("\xE2\x94"), std::string::npos);
  EXPECT_NE(app.output().find('\xC4'), std::string::npos);
}

struct BadDoor {
  const char* name;
  std::vector<std::string> lines;  // empty: no file at all
  int status;
  std::string err;  // after "vok-app: " and the file's name
};

const BadDoor kBadDoors[] = {
    {"HandleNotASocket", door32("2", "0"), 65, "the drop file's socket handle 0 is not an open socket"},
    {"HandleClosed", door32("2", "42"), 65, "the drop file's socket handle 42 is not an open socket"},
    {"MissingLines", {"2", "5"}, 65, "@: DOOR32.SYS has 2 lines, not 11"},
    {"NoAnsi", {"0", "0", "38400", "x", "1", "Ann", "Ann", "20", "55", "0", "1"}, 2,
     "the drop file says the caller's terminal has no ANSI graphics"},
    {"NoFile", {}, 66, "cannot read the drop file @: No such file or directory"},
};

void PrintTo(const BadDoor& b, std::ostream* os) { *os << b.name; }

class BadDoors : public testing::TestWithParam<BadDoor> {};

TEST_P(BadDoors, EndAtOnceWithAClearMessage) {
  const BadDoor& b = GetParam();
  TempDir dir, board;
  const auto drop = b.lines.empty() ? board.path() / "DOOR32.SYS" : write_file(board, "DOOR32.SYS", b.lines);
  CommandOptions options;
  options.cwd = dir.path();
  options.patience = std::chrono::milliseconds(5000);
  const CommandResult r = run_command({VOK_APP_PATH, "--door", drop.string()}, options);
  ASSERT_TRUE(r.finished) << "the door hung";
  EXPECT_EQ(r.status, b.status);
  std::string err = b.err;
  if (const std::size_t at = err.find('@'); at != std::string::npos) err.replace(at, 1, drop.string());
  EXPECT_EQ(r.err, "vok-app: " + err + "\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(dir.listing(), "");
}

INSTANTIATE_TEST_SUITE_P(DropFiles, BadDoors, testing::ValuesIn(kBadDoors),
                         [](const auto& info) { return info.param.name; });

}  // namespace

}  // namespace vok
