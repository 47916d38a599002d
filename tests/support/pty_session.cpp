#include "tests/support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vok {

namespace {

using Clock = std::chrono::steady_clock;

// Output arrives a moment after it is written: a pty hands it on from a
// kernel work queue. The child's output is complete once it has ended and
// this long has passed with nothing more.
constexpr PtySession::Duration kQuiet{50};

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

void set_cloexec(int fd) { ::fcntl(fd, F_SETFD, FD_CLOEXEC); }

// What the test runner left ignored or blocked must not reach the program.
void default_signals() {
  for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD})
    ::signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

void write_event(int fd, int kind, int value) {
  const int record[2] = {kind, value};
  const ssize_t ignored = ::write(fd, record, sizeof record);
  (void)ignored;
}

}  // namespace

PtySession::PtySession(std::filesystem::path program) : program_(std::move(program)), screen_(80, 25) {}

PtySession::~PtySession() {
  if (pid_ > 0 && (running() || stopped())) ::kill(pid_, SIGKILL);
  if (child_ > 0) ::waitpid(child_, nullptr, 0);
  close_fd(master_);
  close_fd(slave_);
  close_fd(errors_fd_);
  close_fd(events_fd_);
}

void PtySession::start(const PtyOptions& options) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
  set_cloexec(master_);
  set_cloexec(slave_);
  ::tcgetattr(slave_, &initial_);
  screen_.resize(options.columns, options.rows);
  if (options.bold_is_bright) screen_.show_bold_as_bright();
  look_ = options.look;
  program_rows_ = options.program_rows;

  int err_pipe[2] = {-1, -1};
  if (options.stderr_apart) {
    if (::pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  }
  int event_pipe[2] = {-1, -1};
  if (options.job_control && ::pipe2(event_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");

  child_ = ::fork();
  if (child_ < 0) throw std::runtime_error("fork");
  if (child_ == 0) {
    if (options.job_control) run_job_shell(options, err_pipe[1], event_pipe[1]);
    exec_child(options, err_pipe[1]);
  }
  close_fd(err_pipe[1]);
  errors_fd_ = err_pipe[0];
  state_ = State::Running;
  if (!options.job_control) {
    pid_ = child_;
    return;
  }
  close_fd(event_pipe[1]);
  events_fd_ = event_pipe[0];
  int record[2];
  if (::read(events_fd_, record, sizeof record) != sizeof record) throw std::runtime_error("job shell");
  pid_ = record[1];
}

void PtySession::exec_child(const PtyOptions& options, int err_fd) {
  default_signals();
  if (!options.job_control) {
    ::setsid();
    ::ioctl(slave_, TIOCSCTTY, 0);
  }
  const int in = !options.keyboard_file.empty() ? ::open(options.keyboard_file.c_str(), O_RDONLY)
                 : options.keyboard_from_null     ? ::open("/dev/null", O_RDONLY)
                                                  : slave_;
  ::dup2(in, STDIN_FILENO);
  ::dup2(slave_, STDOUT_FILENO);
  ::dup2(err_fd >= 0 ? err_fd : slave_, STDERR_FILENO);
  for (int fd : options.closed) ::close(fd);
  if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(126);
  const rlimit no_core{0, 0};  // the crash tests leave no core files behind
  ::setrlimit(RLIMIT_CORE, &no_core);
  std::vector<char*> env;
  for (const std::string& e : options.env) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  const std::string path = program_.string();
  std::vector<char*> argv;
  for (const std::string& word : options.runner) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Only the standard three, as from a shell: the test runner's own
  // descriptors would take numbers that a descriptor limit counts.
  ::close_range(3, ~0U, 0);
  ::execve(argv[0], argv.data(), env.data());
  ::_exit(127);
}

void PtySession::run_job_shell(const PtyOptions& options, int err_fd, int event_fd) {
  // As an interactive shell does: the session and its terminal, the job in a
  // process group of its own in the foreground, and every change of the
  // job's state reported.
  ::close(master_);  // or closing the terminal would not hang it up
  ::setsid();
  ::ioctl(slave_, TIOCSCTTY, 0);
  ::signal(SIGTTOU, SIG_IGN);
  ::signal(SIGHUP, SIG_IGN);
  const pid_t job = ::fork();
  if (job == 0) {
    ::setpgid(0, 0);
    ::tcsetpgrp(slave_, ::getpid());
    exec_child(options, err_fd);
  }
  ::setpgid(job, job);
  ::tcsetpgrp(slave_, job);
  write_event(event_fd, static_cast<int>(State::Running), job);
  for (;;) {
    int status = 0;
    if (::waitpid(job, &status, WUNTRACED | WCONTINUED) < 0) {
      if (errno == EINTR) continue;
      ::_exit(1);
    }
    if (WIFSTOPPED(status)) write_event(event_fd, static_cast<int>(State::Stopped), WSTOPSIG(status));
    if (WIFCONTINUED(status)) write_event(event_fd, static_cast<int>(State::Running), 0);
    if (WIFEXITED(status)) write_event(event_fd, static_cast<int>(State::Exited), WEXITSTATUS(status));
    if (WIFSIGNALED(status)) write_event(event_fd, static_cast<int>(State::Signalled), WTERMSIG(status));
    if (WIFEXITED(status) || WIFSIGNALED(status)) ::_exit(0);
  }
}

void PtySession::note(int status) {
  if (WIFSTOPPED(status)) {
    state_ = State::Stopped;
    value_ = WSTOPSIG(status);
  } else if (WIFCONTINUED(status)) {
    state_ = State::Running;
  } else if (WIFEXITED(status)) {
    state_ = State::Exited;
    value_ = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    state_ = State::Signalled;
    value_ = WTERMSIG(status);
  }
}

void PtySession::check_child() {
  if (events_fd_ >= 0) return;  // the job shell reports instead
  int status = 0;
  while (!exited() && !signalled() && ::waitpid(child_, &status, WNOHANG | WUNTRACED | WCONTINUED) > 0) note(status);
}

void PtySession::pump(Duration timeout) {
  pollfd fds[3] = {{master_, POLLIN, 0}, {errors_fd_, POLLIN, 0}, {events_fd_, POLLIN, 0}};
  if (::poll(fds, 3, static_cast<int>(timeout.count())) > 0) {
    char buffer[8192];
    if (fds[0].revents != 0) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) {
        output_.append(buffer, static_cast<std::size_t>(n));
        screen_.write(std::string_view(buffer, static_cast<std::size_t>(n)));
      }
    }
    if (fds[1].revents != 0) {
      const ssize_t n = ::read(errors_fd_, buffer, sizeof buffer);
      if (n > 0) errors_.append(buffer, static_cast<std::size_t>(n));
      if (n == 0) close_fd(errors_fd_);
    }
    if (fds[2].revents != 0) {
      int record[2];
      if (::read(events_fd_, record, sizeof record) == sizeof record) {
        state_ = static_cast<State>(record[0]);
        value_ = record[1];
      }
    }
  }
  check_child();
}

bool PtySession::wait_for(const std::function<bool()>& done, Duration timeout) {
  const auto until = Clock::now() + timeout;
  for (;;) {
    pump(Duration(0));
    if (done()) return true;
    const auto left = std::chrono::duration_cast<Duration>(until - Clock::now());
    if (left <= Duration(0)) return false;
    pump(std::min(left, Duration(20)));
  }
}

bool PtySession::wait_for_text(int y, std::string_view text, Duration timeout) {
  return wait_for([&] { return row_text(y).find(text) != std::string::npos; }, timeout);
}

bool PtySession::wait_exit(Duration timeout) {
  if (!wait_for([&] { return exited() || signalled(); }, timeout)) return false;
  for (std::size_t before = output_.size() + errors_.size() + 1; before != output_.size() + errors_.size();) {
    before = output_.size() + errors_.size();
    pump(kQuiet);
  }
  return true;
}

void PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal has gone
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PtySession::signal(int sig) { ::kill(pid_, sig); }

void PtySession::resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ::ioctl(master_, TIOCSWINSZ, &size);
  screen_.resize(columns, rows);
}

void PtySession::close_terminal() {
  close_fd(master_);
  close_fd(slave_);
}

void PtySession::stall_output() { ::tcflow(slave_, TCOOFF); }

void PtySession::resume_output() { ::tcflow(slave_, TCOON); }

void PtySession::write_to_terminal(std::string_view bytes) {
  const ssize_t ignored = ::write(slave_, bytes.data(), bytes.size());
  (void)ignored;
}

termios PtySession::modes() const {
  termios t{};
  ::tcgetattr(slave_, &t);
  return t;
}

int PtySession::shared_flags() const { return ::fcntl(slave_, F_GETFL); }

bool PtySession::modes_restored() const {
  const termios now = modes();
  return now.c_iflag == initial_.c_iflag && now.c_oflag == initial_.c_oflag && now.c_cflag == initial_.c_cflag &&
         now.c_lflag == initial_.c_lflag && std::memcmp(now.c_cc, initial_.c_cc, sizeof now.c_cc) == 0;
}

std::string PtySession::unread_input() {
  const termios kept = modes();
  // Without line editing, whatever the terminal holds is readable at once,
  // a line not yet ended with Enter too.
  termios peek = kept;
  peek.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  peek.c_cc[VMIN] = 0;
  peek.c_cc[VTIME] = 0;
  ::tcsetattr(slave_, TCSANOW, &peek);
  std::string held;
  char buffer[256];
  for (ssize_t n; (n = ::read(slave_, buffer, sizeof buffer)) > 0;) held.append(buffer, static_cast<std::size_t>(n));
  ::tcsetattr(slave_, TCSANOW, &kept);
  return held;
}

}  // namespace vok
