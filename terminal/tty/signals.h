// The signals that end, stop, resume or resize the program. Their handlers
// only set flags and write a byte to a pipe that the device's waits watch; the
// crash signals alone act at once: they restore the terminal and re-raise.
#pragma once

namespace vok {

namespace terminal_signals {

struct Pending {
  int terminate = 0;     // any signal that ends the process by default, SIGHUP only when sent by a process
  bool hang_up = false;  // the kernel's SIGHUP: the terminal itself went away
  bool stop = false;     // SIGTSTP
  bool resume = false;   // SIGCONT
  bool resize = false;   // SIGWINCH
};

// Installs the handlers and ignores SIGPIPE (a lost screen shows as a failed
// write instead) and SIGXFSZ (so does a file grown beyond its limit). A
// signal ignored at start (nohup) stays ignored. Once only; throws
// std::system_error when the wake-up pipe cannot be made.
void install();
// Readable when a signal has come; -1 before install().
int wake_fd();
// The signals that came since the last call. Cheap enough for every key
// read: it leaves the pipe to whoever waits on it.
Pending take();
// Empties the pipe, once a wait has seen it readable, so that the next wait
// sleeps again; the flags stay for take().
void clear_wake();
// Whether a terminating signal has come and not been taken. Empties the pipe,
// so that a wait for output does not wake again for the other signals, but
// leaves it readable while a terminating signal waits to be taken.
bool terminate_pending();
// The terminating signal that has come and not been taken, taken now; 0: none.
int take_terminate();

// Ends the process by `signal`'s default action.
[[noreturn]] void die_by(int signal);
// Stops the process as SIGTSTP does by default; returns once it is continued.
void stop_now();

}  // namespace terminal_signals

}  // namespace vok
