// The real program in a pseudo-terminal, as a person at a terminal runs it:
// keys typed into it, its output read back through a terminal emulator.
// Every wait has a time limit, so a test that goes wrong fails, never hangs.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/keys_and_screen.h"
#include "tests/support/screen_match.h"
#include "tests/support/vterm_screen.h"

namespace vok {

struct PtyOptions {
  int columns = 80;
  int rows = 25;
  std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8"};  // the whole environment
  std::filesystem::path cwd;             // empty: the test's own
  bool keyboard_from_null = false;       // standard input /dev/null, not the terminal
  std::filesystem::path keyboard_file;   // standard input this file (/dev/zero), not the terminal
  std::vector<int> closed;               // standard descriptors left closed (0, 1, 2)
  bool stderr_apart = false;             // standard error to a pipe (see error_output)
  // Started by a small job-control shell in the same session, as from an
  // interactive shell, so that SIGTSTP stops it; otherwise it leads its own
  // session, and its process group is orphaned and cannot be stopped.
  bool job_control = false;
  // A command that runs the program, its words before the program's path: a
  // limit or another user (prlimit, setpriv), which must exec the program.
  std::vector<std::string> runner;
  // The program's arguments.
  std::vector<std::string> args;
  // How the terminal that TERM names shows colours (a terminal of 8 shows
  // bold as bright, like the Linux console; one of none shows bold alone).
  Look look = Look::Colours;
  bool bold_is_bright = false;
  // The terminal's rows that show the program (0: all); those below belong
  // to another program, such as a multiplexer's status line.
  int program_rows = 0;
};

class PtySession : public KeysAndScreen {
 public:

  explicit PtySession(std::filesystem::path program);
  ~PtySession() override;  // a child still running is killed
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void start(const PtyOptions& options = {});

  void send(std::string_view bytes) override;
  void signal(int sig);
  // Resizes the terminal (the child gets SIGWINCH) and the screen.
  void resize(int columns, int rows);
  // Closes the terminal's master side: the child's terminal hangs up.
  void close_terminal();
  // Stops the terminal's output, as a reader that stalls does (a suspended
  // SSH client, Ctrl-S): the program's writes wait until it resumes.
  void stall_output();
  void resume_output();
  // Writes to the terminal as another program on it would (a shell while
  // the program is stopped): it shows on the screen, the program never reads it.
  void write_to_terminal(std::string_view bytes);

  // Reads the child's output into the screen until `done` holds; false when
  // `timeout` passes first.
  bool wait_for(const std::function<bool()>& done, Duration timeout = kPatience) override;
  // Until row `y` holds `text` somewhere.
  bool wait_for_text(int y, std::string_view text, Duration timeout = kPatience);
  // Until the child has ended and all its output is read.
  bool wait_exit(Duration timeout = kPatience);

  const vt::Screen& screen() const override { return screen_; }
  Look look() const override { return look_; }
  int program_rows() const override { return program_rows_ != 0 ? program_rows_ : screen_.rows(); }
  void set_program_rows(int rows) { program_rows_ = rows; }
  vt::Cell cell(int x, int y) const { return screen_.cell(x, y); }
  std::string row_text(int y) const { return screen_.row_text(y); }

  pid_t pid() const { return pid_; }
  bool running() const { return state_ == State::Running; }
  bool stopped() const { return state_ == State::Stopped; }
  bool exited() const { return state_ == State::Exited; }
  bool signalled() const { return state_ == State::Signalled; }
  int exit_status() const { return state_ == State::Exited ? value_ : -1; }
  int end_signal() const { return state_ == State::Signalled ? value_ : 0; }

  // The terminal's modes now, and as they were before the child started.
  termios modes() const;
  const termios& initial_modes() const { return initial_; }
  // Whether the terminal's modes are back as they were before the child.
  bool modes_restored() const;
  // What was typed into the terminal and is still there to be read, as the
  // shell after the program would read it; read off, the modes kept.
  std::string unread_input();
  // The file status flags of the terminal's description that the child was
  // given as its standard descriptors (shared with the shell, in life).
  int shared_flags() const;

  const std::string& output() const { return output_; }        // every byte the child wrote
  const std::string& error_output() const { return errors_; }  // with stderr_apart

 private:
  enum class State { NotStarted, Running, Stopped, Exited, Signalled };
  struct Event {
    int kind;   // as State
    int value;  // exit status or signal
  };

  void pump(Duration timeout);
  void note(int wait_status);
  void check_child();
  [[noreturn]] void exec_child(const PtyOptions& options, int err_fd);
  [[noreturn]] void run_job_shell(const PtyOptions& options, int err_fd, int event_fd);

  std::filesystem::path program_;
  vt::Screen screen_;
  Look look_ = Look::Colours;
  int program_rows_ = 0;
  int master_ = -1;
  int slave_ = -1;
  int errors_fd_ = -1;
  int events_fd_ = -1;  // from the job-control shell
  pid_t pid_ = -1;      // the program
  pid_t child_ = -1;    // our own child: the program or its shell
  termios initial_{};
  State state_ = State::NotStarted;
  int value_ = 0;
  std::string output_;
  std::string errors_;
};

}  // namespace vok
