// The keyboard's terminal modes: raw while the program runs, the user's own
// back on every way out, a crash included.
#pragma once

#include <string_view>

namespace vok {

namespace tty_modes {

// Saves the modes of terminal `fd` and makes it raw. False when `fd` is not a
// terminal (a scripted run), which is then left alone.
bool enter_raw(int fd);
// Makes the saved terminal raw again (after a stop and continue).
void reenter_raw();
// Puts the saved modes back; does nothing if none are saved or they are back.
void restore();

// For a crash: sets the bytes that a crash handler writes to `out_fd` after it
// restores the modes; `tail` must outlive the run (a string literal).
void set_crash_output(int out_fd, std::string_view tail);
// Async-signal-safe: the saved modes back and the crash bytes out.
void restore_after_crash();

}  // namespace tty_modes

}  // namespace vok
