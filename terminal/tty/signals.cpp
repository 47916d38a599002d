#include "terminal/tty/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "terminal/tty/tty_modes.h"

namespace vok {

namespace terminal_signals {

namespace {

// Lock-free atomics, safe in a handler, so that take() clears each flag in
// the same step as it reads it and no signal slips between.
std::atomic<int> g_terminate{0};
std::atomic<bool> g_hang_up{false};
std::atomic<bool> g_stop{false};
std::atomic<bool> g_resume{false};
std::atomic<bool> g_resize{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
int g_pipe[2] = {-1, -1};

// Every signal whose default action ends the process, but those below: the
// run unwinds, the terminal is given back, and the program ends by it.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                  SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR};
// The faults, which cannot wait for the run to unwind; SIGTRAP and SIGSYS
// mostly come from the instruction just run, as these do.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// SIGPIPE: a lost screen shows as a failed write. SIGXFSZ: a write beyond the
// file-size limit fails with EFBIG and takes its error path.
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};

std::vector<int> ending_signals() {
  std::vector<int> all(std::begin(kEndingSignals), std::end(kEndingSignals));
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) all.push_back(s);
  return all;
}

void wake() {
  const int saved = errno;
  const char byte = 0;
  const ssize_t ignored = ::write(g_pipe[1], &byte, 1);  // a full pipe is awake already
  (void)ignored;
  errno = saved;
}

void on_ending(int signal, siginfo_t* info, void*) {
  // A hang-up from the kernel means the terminal is gone, which the keyboard
  // reports as its end; one from a process asks the program to end by it.
  if (signal == SIGHUP && info != nullptr && info->si_code > 0)
    g_hang_up = true;
  else
    g_terminate = signal;
  wake();
}

void on_flag(int signal) {
  if (signal == SIGTSTP) g_stop = true;
  if (signal == SIGCONT) g_resume = true;
  if (signal == SIGWINCH) g_resize = true;
  wake();
}

void on_crash(int signal) {
  tty_modes::restore_after_crash();
  // SA_RESETHAND put the default back and SA_NODEFER lets it act at once.
  ::raise(signal);
}

bool ignored_at_start(int signal) {
  struct sigaction old{};
  return ::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

void handle(int signal, void (*handler)(int), int flags = SA_RESTART) {
  struct sigaction sa{};
  sa.sa_handler = handler;
  sa.sa_flags = flags;
  sigemptyset(&sa.sa_mask);
  ::sigaction(signal, &sa, nullptr);
}

void unblock(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

void install() {
  if (::pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot make the pipe that signals wake the program by");
  for (int signal : ending_signals()) {
    if (ignored_at_start(signal)) continue;
    struct sigaction sa{};
    sa.sa_sigaction = on_ending;
    // Not restarted: a write that waits on the shared terminal, where there
    // is no description of the program's own, ends with EINTR.
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    ::sigaction(signal, &sa, nullptr);
  }
  if (!ignored_at_start(SIGTSTP)) handle(SIGTSTP, on_flag);
  handle(SIGCONT, on_flag);
  handle(SIGWINCH, on_flag);
  for (int signal : kCrashSignals) handle(signal, on_crash, SA_RESETHAND | SA_NODEFER);
  for (int signal : kIgnoredSignals) handle(signal, SIG_IGN, 0);
}

int wake_fd() { return g_pipe[0]; }

void clear_wake() {
  char drain[64];
  while (g_pipe[0] >= 0 && ::read(g_pipe[0], drain, sizeof drain) > 0) {
  }
}

bool terminate_pending() {
  clear_wake();
  if (g_terminate.load() == 0) return false;
  // The signal is still to be acted on: the next wait must wake for it too.
  wake();
  return true;
}

int take_terminate() { return g_terminate.exchange(0); }

Pending take() {
  Pending p;
  p.terminate = g_terminate.exchange(0);
  p.hang_up = g_hang_up.exchange(false);
  p.stop = g_stop.exchange(false);
  p.resume = g_resume.exchange(false);
  p.resize = g_resize.exchange(false);
  return p;
}

void die_by(int signal) {
  handle(signal, SIG_DFL, 0);
  unblock(signal);
  ::raise(signal);
  // A signal whose default is not to end (none of ours) would come back here.
  std::_Exit(128 + signal);
}

void stop_now() {
  handle(SIGTSTP, SIG_DFL, 0);
  unblock(SIGTSTP);
  ::raise(SIGTSTP);
  handle(SIGTSTP, on_flag);
}

}  // namespace terminal_signals

}  // namespace vok
