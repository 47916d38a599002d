/*
 * Runs a command on a pseudo-terminal as a child, traced where the kernel allows it, and collects
 * its output in timed chunks. The constructor forks and lets the child past its stop at the exec;
 * after that read_until is the one loop that reads the terminal, and the other reading calls are
 * built on it. Each turn of that loop also calls check_child, which resumes the child from its
 * ptrace stops, so a program left unread can stay stopped. Tracing binds the child to the thread
 * that made it, so the calls belong on that thread.
 */
#include "bench/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <stdexcept>

namespace vok {

namespace {

// The program's pages resident at most, from the kernel's own count: the
// parent's pages that a fork copies are not the program's.
long vm_hwm_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // A process that has already gone has no such line; the 0 returned then lowers no peak, as the
  // callers keep the larger value.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The pointers execve takes, made before the fork.
std::vector<char*> pointers(const std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

[[noreturn]] void exec_child(char* const* argv, char* const* envp, const char* dir, int slave, int report) {
  // Ignored signals and the signal mask both survive execve, so the program would otherwise
  // inherit the benchmark's.
  for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD}) ::signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::setsid();
  ::ioctl(slave, TIOCSCTTY, 0);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(slave, fd);
  if (::chdir(dir) != 0) ::_exit(126);
  // Traced only so that its end can be stopped at to read its memory.
  const char traced = ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? 'T' : 'U';
  // Sent before the exec, which closes this end of the pipe; the parent has to know whether to
  // expect a stop.
  if (::write(report, &traced, 1) != 1) ::_exit(126);
  ::execve(argv[0], argv, envp);
  ::_exit(127);
}

}  // namespace

// A command that cannot be started does not throw here: the child exits with 126 or 127, and
// wait_exit returns that.
PtyProgram::PtyProgram(const std::vector<std::string>& command, const std::filesystem::path& dir,
                       const std::vector<std::string>& env) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  int slave = -1;
  if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const std::vector<char*> argv = pointers(command);
  const std::vector<char*> envp = pointers(env);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) exec_child(argv.data(), envp.data(), dir.c_str(), slave, report[1]);
  ::close(slave);
  ::close(report[1]);
  char traced = 'U';
  // With the parent's copy of the write end closed, a child that dies before reporting gives end
  // of file here, not a hang.
  if (::read(report[0], &traced, 1) != 1) traced = 'U';
  ::close(report[0]);
  if (traced == 'T') {
    int status = 0;
    // It stops once, at the exec.
    if (::waitpid(pid_, &status, 0) == pid_ && WIFSTOPPED(status)) {
      ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
      ::ptrace(PTRACE_CONT, pid_, nullptr, nullptr);
      traced_ = true;
    } else {
      // A child that failed to exec has been reaped by now, so its pid must not be waited for or
      // killed again.
      ended_ = true;
      status_ = status;
    }
  }
}

PtyProgram::~PtyProgram() {
  if (!ended_) {
    ::kill(pid_, SIGKILL);
    check_child(true);
  }
  ::close(master_);
}

void PtyProgram::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the program's terminal cannot be written");
    // The terminal may take only a part: of 10 bytes with 4 written, 6 stay for the next turn.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PtyProgram::read_until(Clock::time_point until, std::size_t stop_after) {
  const std::size_t goal = output_.size() + stop_after;
  for (;;) {
    // Comes before the deadline test, so even a call whose time is already up resumes a stopped
    // child.
    check_child(false);
    const auto left = until - Clock::now();
    if (left <= left.zero()) return false;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    const timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    pollfd p{master_, POLLIN, 0};
    const int ready = ::ppoll(&p, 1, &timeout, nullptr);
    if (ready <= 0) continue;
    // Taken before the read, so copying the bytes does not count as delay.
    const Clock::time_point at = Clock::now();
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      // The program has ended and closed the terminal.
      if (ended_) return false;
      check_child(true);
      return false;
    }
    output_.push_back({at, std::string(buffer, static_cast<std::size_t>(n))});
    if (stop_after != 0 && output_.size() >= goal) return true;
  }
}

void PtyProgram::read_until_quiet(Clock::duration quiet, Clock::duration limit) {
  const Clock::time_point give_up = Clock::now() + limit;
  for (;;) {
    // Each chunk restarts the quiet period: with 100 ms of quiet and chunks at 50 and 120 ms, the
    // loop ends at 220 ms.
    const Clock::time_point until = std::min(give_up, Clock::now() + quiet);
    if (!read_until(until, 1) || Clock::now() >= give_up) break;
  }
  note_peak_rss();
}

std::size_t PtyProgram::read_until_text(std::size_t from, std::string_view text, Clock::duration limit) {
  const Clock::time_point give_up = Clock::now() + limit;
  // The text may be split over chunks: with "Na" in chunk 3 and "me" in chunk 4, a search for
  // "Name" returns 4.
  std::string seen;
  for (std::size_t i = from;; ++i) {
    while (i >= output_.size()) {
      if (Clock::now() > give_up) throw std::runtime_error("the program never showed " + std::string(text));
      read_until(Clock::now() + std::chrono::milliseconds(50), 1);
    }
    seen += output_[i].bytes;
    if (seen.find(text) != std::string::npos) return i;
  }
}

// The 50 ms slices matter: a child stopped at its exit still holds the terminal open, so no
// hang-up wakes the poll, and the next check_child has to let it finish. A program ended by a
// signal gives -1.
int PtyProgram::wait_exit(Clock::duration limit) {
  const Clock::time_point give_up = Clock::now() + limit;
  while (!ended_ && Clock::now() < give_up) read_until(std::min(give_up, Clock::now() + std::chrono::milliseconds(50)));
  if (!ended_) throw std::runtime_error("the program did not end");
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

// Works until the child is reaped; after that its clock is gone and this throws.
PtyProgram::Clock::duration PtyProgram::cpu_time() const {
  clockid_t clock;
  timespec t{};
  if (::clock_getcpuclockid(pid_, &clock) != 0 || ::clock_gettime(clock, &t) != 0)
    throw std::runtime_error("the program's processor time cannot be read");
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

void PtyProgram::note_peak_rss() {
  if (!ended_) peak_rss_kib_ = std::max(peak_rss_kib_, vm_hwm_kib(pid_));
}

// Handles each state change that is waiting, not just the first; with `block` it carries on
// through the stops until the child has ended.
void PtyProgram::check_child(bool block) {
  while (!ended_) {
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    if (r <= 0) return;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      ended_ = true;
      status_ = status;
      return;
    }
    if (!WIFSTOPPED(status)) continue;
    // A signal stop holds the signal back until it is handed on below; dropping it would change
    // how the program behaves.
    int pass_on = WSTOPSIG(status);
    // The kernel puts the event above the stop signal: with SIGTRAP 5 and PTRACE_EVENT_EXIT 6,
    // status >> 8 is 0x605. This SIGTRAP was not sent to the program, so 0 is passed on.
    if (traced_ && status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      // Stopped as it ends, its memory still there to be read.
      peak_rss_kib_ = std::max(peak_rss_kib_, vm_hwm_kib(pid_));
      peak_at_exit_ = true;
      pass_on = 0;
    }
    ::ptrace(PTRACE_CONT, pid_, nullptr, reinterpret_cast<void*>(static_cast<long>(pass_on)));
  }
}

}  // namespace vok
