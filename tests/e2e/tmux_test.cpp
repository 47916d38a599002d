// One application typed as a person types it, into tmux: the test starts its
// own tmux server on a socket of its own, types with send-keys, reads the
// screen as a client attached in a pseudo-terminal shows it, and checks the
// file and that the program erased where it could.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "console/cp437.h"
#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/support/program_run.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vterm_screen.h"

namespace vok {

namespace {

namespace fs = std::filesystem;

// How often the pane is looked at; 400 looks are the patience.
constexpr std::chrono::milliseconds kPoll{25};

class Tmux {
 public:
  explicit Tmux(const TempDir& dir) : socket_((dir / "tmux.socket").string()), config_(dir / "tmux.conf") {
    // No status line, which would take a row (multiplexer_test has it); the
    // pane and its screen kept
    // when the program ends, with no notice over it. tmux fills erased cells
    // with the current background, which its own entries do not say
    // (they lack bce): the pane says xterm-256color, whose entry does, so
    // that the program erases.
    dir.write("tmux.conf",
              "set -g status off\nset -g remain-on-exit on\nset -g remain-on-exit-format \"\"\n"
              "set -g default-terminal xterm-256color\n");
  }
  ~Tmux() { run({"kill-server"}); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // The socket and configuration, as words for a shell.
  std::string options() const { return "-S '" + socket_ + "' -f '" + config_.string() + "'"; }

  CommandResult run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"tmux", "-S", socket_, "-f", config_.string()});
    CommandOptions o;
    // UTF-8 whatever the test's own locale: LC_ALL would win over LANG.
    o.env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    return run_command(args, o);
  }

  // Keys by name: Space, Enter, Down, BSpace.
  void keys(const std::vector<std::string>& names) const {
    std::vector<std::string> args = {"send-keys", "-t", "vok"};
    args.insert(args.end(), names.begin(), names.end());
    run(args);
  }
  // Text as typed on a UTF-8 keyboard.
  void type(const std::string& utf8) const { run({"send-keys", "-t", "vok", "-l", utf8}); }

  std::string format(const std::string& f) const {
    std::string out = run({"display-message", "-p", "-t", "vok", f}).out;
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  // The program's exit status once it has ended and tmux has reaped it. The
  // pane dies at the end of its output and the status comes with SIGCHLD,
  // which Debian's tmux (built with libutempter) may miss: told again, it
  // reaps.
  std::string exit_status() const {
    for (int i = 0; i < 400; ++i) {
      const std::string dead = format("#{pane_dead}:#{pane_dead_status}");
      if (dead.size() > 2 && dead.starts_with("1:")) return dead.substr(2);
      if (dead == "1:") ::kill(std::stoi(format("#{pid}")), SIGCHLD);
      std::this_thread::sleep_for(kPoll);
    }
    return "none: still running";
  }

  // Until some row of the pane holds `text`.
  bool comes_to_read(const std::string& text) const {
    for (int i = 0; i < 400; ++i) {
      if (run({"capture-pane", "-p", "-t", "vok"}).out.find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(kPoll);
    }
    return false;
  }

 private:
  std::string socket_;
  fs::path config_;
};

std::string utf8(const std::string& cp437_bytes) {
  std::string out;
  for (unsigned char c : cp437_bytes) out += cp437::glyph_utf8(c);
  return out;
}

// Fills `form` as a person would: the first box of each run ticked with
// Space, every field typed in.
void fill_by_hand(const Tmux& tmux, const FormCase& form, std::size_t seed, Given& given) {
  for (const StepCase& step : form.steps) {
    for (std::size_t i = 0; i < step.boxes.size(); ++i) {
      if (i == 0) {
        tmux.keys({"Space"});
        given.ticked.insert(step.boxes[i].flag);
      }
      tmux.keys({"Enter"});
    }
    for (const LineCase& line : step.lines) {
      std::string text = sample_text(seed++, std::min<std::size_t>(6, static_cast<std::size_t>(line.capacity)));
      // tmux takes an argument that ends in ';' for the end of a command.
      std::replace(text.begin(), text.end(), ';', ',');
      tmux.type(utf8(text));
      tmux.keys({"Enter"});
      given.texts[line.field] = text;
    }
  }
}

TEST(Tmux, APersonTypesAWholeApplication) {
  if (run_command({"tmux", "-V"}).status != 0) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  Tmux tmux(dir);
  const CommandResult started = tmux.run({"new-session", "-d", "-s", "vok", "-x", "80", "-y", "25", "-c",
                                          dir.path().string(), VOK_APP_PATH});
  if (started.status != 0) GTEST_SKIP() << "tmux cannot start here: " << started.err;

  ASSERT_TRUE(tmux.comes_to_read("-= PReSS Da KeY =-"));
  // The screen as tmux shows it to a person: a client attached in a
  // pseudo-terminal of 80 x 25, read back through libvterm. (capture-pane
  // leaves out the cells an erase filled, with their background.)
  PtySession client("tmux-client");
  PtyOptions attached;
  attached.runner = {"/bin/sh", "-c", "exec tmux " + tmux.options() + " attach-session -t vok"};
  client.start(attached);
  // What the program writes from here on, as tmux reads it.
  const fs::path output = dir / "output";
  tmux.run({"pipe-pane", "-o", "-t", "vok", "cat > " + output.string()});
  tmux.keys({"Space"});
  ASSERT_TRUE(comes_to_show(client, details_screen()));

  // A slip taken back with Backspace; a letter of code page 437's.
  tmux.type("Zox");
  tmux.keys({"BSpace"});
  tmux.type("ë");
  tmux.keys({"Enter"});
  tmux.type("Acid");
  tmux.keys({"Enter"});
  tmux.type("17");
  tmux.keys({"Enter"});
  tmux.type("555-0134");
  tmux.keys({"Enter"});
  const Details details{"Zo\x89", "Acid", "17", "555-0134"};
  ASSERT_TRUE(comes_to_show(client, choice_screen(details)));

  // Coder and text file writer.
  const FormCase& coder = form_case("coder");
  const FormCase& txt = form_case("txt");
  std::vector<std::string> keys{"Space"};
  keys.insert(keys.end(), static_cast<std::size_t>(txt.position - coder.position), "Down");
  keys.insert(keys.end(), {"Space", "Enter"});
  tmux.keys(keys);
  std::string file = expected::header(details.name, details.handle, details.age);
  for (const FormCase& form : {coder, txt}) {
    ASSERT_TRUE(comes_to_show(client, first_prompt_screen(form))) << form.name;
    Given given;
    fill_by_hand(tmux, form, 7 * static_cast<std::size_t>(form.position), given);
    tmux.type("y");
    file += form.section(given);
  }

  ASSERT_TRUE(comes_to_show(client, closing_screen()));
  EXPECT_EQ(tmux.exit_status(), "0");
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), file));
  // The screens above were drawn with erases: EL for the wipes, ECH inside rows.
  const std::string written = dir.read("output");
  EXPECT_NE(written.find("\x1b[K"), std::string::npos) << "no EL";
  EXPECT_TRUE(std::regex_search(written, std::regex("\x1b\\[[0-9]+X"))) << "no ECH";
}

}  // namespace

}  // namespace vok
