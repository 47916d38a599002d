// The program inside tmux and GNU screen, as an applicant runs it there: the
// multiplexer itself in a pseudo-terminal of 80 x 25 or 80 x 24, its own
// drawing read back through libvterm and compared cell by cell with the
// program's images, so that what the multiplexer makes of the program's
// output is checked on the screen the applicant sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/support/program_run.h"
#include "tests/support/bouncing.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"
#include "tests/support/pty_session.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

namespace fs = std::filesystem;

const Keyboard kCsi{false, "\x7f", false, false};

// The whole environment of a multiplexer: the terminal it runs in, and the
// program's terminal type inside it set by its configuration.
const std::vector<std::string> kOuterEnv = {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin",
                                            "HOME=/nonexistent"};

// From the intro to the closing message: the details, the coder and text file
// writer forms; each screen checked on the multiplexer's screen.
::testing::AssertionResult apply(PtySession& pty, std::string& file) {
  if (!bouncing(pty)) return ::testing::AssertionFailure() << "the intro never bounced";
  pty.send(" ");
  if (auto r = comes_to_show(pty, details_screen()); !r) return r << " (the details)";
  Details details;
  if (auto r = type_details(kCsi, details).play(pty); !r) return r;
  if (auto r = comes_to_show(pty, choice_screen(details)); !r) return r << " (the choice)";
  const FormCase& coder = form_case("coder");
  const FormCase& txt = form_case("txt");
  if (auto r = choose({coder.position, txt.position}, kCsi).play(pty); !r) return r;
  file = expected::header(details.name, details.handle, details.age);
  for (const FormCase& form : {coder, txt}) {
    Given given;
    const Filling filling = fill(form, 3 * static_cast<std::size_t>(form.position) + 2, kCsi, given);
    if (auto r = comes_to_show(pty, filling.first_prompt); !r) return r << " (" << form.name << ")";
    if (auto r = filling.typing.play(pty); !r) return r;
    if (auto r = comes_to_show(pty, filling.confirmation); !r) return r << " (" << form.name << " confirmation)";
    pty.send("Y");
    file += form.section(given);
  }
  return ::testing::AssertionSuccess();
}

struct Window {
  const char* name;
  int rows;       // of the terminal the multiplexer runs in
  bool status;    // tmux's status line, on its last row
  int pane_rows;  // what is left for the program
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

constexpr Window kTmuxWindows[] = {
    {"Rows25NoStatus", 25, false, 25},
    {"Rows25Status", 25, true, 24},
    {"Rows24NoStatus", 24, false, 24},
    {"Rows24Status", 24, true, 23},
};

class TmuxClient : public testing::TestWithParam<Window> {
 protected:
  void start() {
    const Window& w = GetParam();
    socket = (dir / "tmux.socket").string();
    // The program's terminal type said outright; no delay after Escape (the
    // program has its own wait); the pane kept when the program ends.
    dir.write("tmux.conf", std::string("set -g default-terminal tmux-256color\nset -sg escape-time 0\n") +
                               "set -g status " + (w.status ? "on" : "off") +
                               "\nset -g remain-on-exit on\nset -g remain-on-exit-format \"\"\n");
    PtyOptions o;
    o.columns = 80;
    o.rows = w.rows;
    o.env = kOuterEnv;
    o.program_rows = w.pane_rows;
    o.runner = {"/usr/bin/tmux", "-S", socket, "-f", (dir / "tmux.conf").string(), "new-session"};
    o.cwd = dir.path();
    app.start(o);
  }
  void tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"tmux", "-S", socket});
    run_command(args);
  }
  void TearDown() override { tmux({"kill-server"}); }

  TempDir dir;
  std::string socket;
  PtySession app{VOK_APP_PATH};
};

TEST_P(TmuxClient, TheFormIsFilledInOrTheNoticeShows) {
  if (!fs::exists("/usr/bin/tmux")) GTEST_SKIP() << "tmux is not installed";
  const Window& w = GetParam();
  start();
  if (w.pane_rows < 24) {
    ASSERT_TRUE(app.wait_for_text(1, "This needs a window of at least 80 x 24; it is 80 x 23."));
    // Keys at the notice go nowhere; with the status line off the pane has
    // 24 rows, and the intro is drawn whole, still waiting for its key.
    app.send(" \r\r\r\r\r");
    app.wait_for([] { return false; }, std::chrono::milliseconds(300));
    tmux({"set", "-g", "status", "off"});
    app.set_program_rows(24);
  }
  std::string file;
  ASSERT_TRUE(apply(app, file));
  // The closing message stays in the pane; tmux may hide the cursor of a
  // pane whose program has ended.
  const auto closed = [&] { return shows(app.screen(), closing_screen(), false, {}, app.look(), app.program_rows()); };
  EXPECT_TRUE(app.wait_for([&] { return static_cast<bool>(closed()); })) << closed().message();
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), file));
}

INSTANTIATE_TEST_SUITE_P(Windows, TmuxClient, testing::ValuesIn(kTmuxWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// GNU screen, in a UTF-8 locale, with its own terminal type (`screen`, 8
// colours: the bright foregrounds go out bold, which a terminal shows bright).
class GnuScreenRows : public testing::TestWithParam<int> {};

TEST_P(GnuScreenRows, TheFormIsFilledIn) {
  if (!fs::exists("/usr/bin/screen")) GTEST_SKIP() << "GNU screen is not installed";
  TempDir dir;
  // autodetach off: a hang-up ends screen instead of leaving it detached.
  dir.write("screenrc", "startup_message off\nautodetach off\nterm screen\nmaptimeout 0\n");
  PtySession app{VOK_APP_PATH};
  PtyOptions o;
  o.columns = 80;
  o.rows = GetParam();
  o.env = kOuterEnv;
  o.env.push_back("SCREENDIR=" + (dir / "sockets").string());
  o.bold_is_bright = true;
  o.runner = {"/usr/bin/screen", "-c", (dir / "screenrc").string()};
  o.cwd = dir.path();
  fs::create_directory(dir / "sockets");
  fs::permissions(dir / "sockets", fs::perms::owner_all);
  app.start(o);
  std::string file;
  ASSERT_TRUE(apply(app, file));
  // Screen closes its window once the program has ended.
  ASSERT_TRUE(app.wait_exit());
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), file));
}

INSTANTIATE_TEST_SUITE_P(Rows, GnuScreenRows, testing::Values(25, 24),
                         [](const auto& info) { return "Rows" + std::to_string(info.param); });

}  // namespace

}  // namespace vok
