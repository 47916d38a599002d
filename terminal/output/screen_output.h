// Writing to the screen without ever being stuck there: a reader that stalls
// (a pipe nobody reads, a suspended SSH client) must not keep a terminating
// signal from being acted on. Writes wait in poll beside the signals' wake-up,
// on a non-blocking file description of the program's own, so that the
// shell's description of the same terminal is never made non-blocking.
#pragma once

#include <string_view>

namespace vok {

class ScreenOutput {
 public:
  explicit ScreenOutput(int fd) : fd_(fd), write_fd_(fd) {}
  ~ScreenOutput();
  ScreenOutput(const ScreenOutput&) = delete;
  ScreenOutput& operator=(const ScreenOutput&) = delete;

  // Opens the description of its own, for a terminal or a pipe (a file never
  // keeps a write waiting). Without one (no descriptor left, no /proc, no
  // permission) writes go to the shared descriptor, and a signal still
  // interrupts one that waits.
  void open_own();

  enum class Result {
    Written,
    Failed,       // the screen cannot be written (gone, full, closed)
    GaveUp,       // a terminating signal came while it waited, or it could not wait
  };
  enum class Patience {
    UntilSignal,  // as long as the reader needs, unless a terminating signal comes
    None,         // only what the output takes at once: the terminal is being left
  };
  Result write(std::string_view bytes, Patience patience) const;

  // The descriptor the crash handler writes to: the one that never waits.
  int crash_fd() const { return write_fd_; }

 private:
  int fd_;
  int write_fd_;
};

}  // namespace vok
