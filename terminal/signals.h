// The signals that end, stop, resume or resize the program. Their handlers
// only set flags and write a byte to a pipe that the device's waits watch; the
// crash signals alone act at once: they restore the terminal and re-raise.
#pragma once

namespace vok {

namespace terminal_signals {

struct Pending {
  int terminate = 0;     // SIGTERM, SIGINT, SIGQUIT, or SIGHUP sent by a process
  bool hang_up = false;  // the kernel's SIGHUP: the terminal itself went away
  bool stop = false;     // SIGTSTP
  bool resume = false;   // SIGCONT
  bool resize = false;   // SIGWINCH
};

// Installs the handlers and ignores SIGPIPE (a lost screen shows as a failed
// write instead). A signal ignored at start (nohup) stays ignored. Once only.
void install();
// Readable when a signal has come; -1 before install().
int wake_fd();
// The signals that came since the last call; empties the pipe.
Pending take();

// Ends the process by `signal`'s default action.
[[noreturn]] void die_by(int signal);
// Stops the process as SIGTSTP does by default; returns once it is continued.
void stop_now();

}  // namespace terminal_signals

}  // namespace vok
