#include "terminal/tty/tty_modes.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace vok {

namespace tty_modes {

namespace {

// Plain data, for the crash handler to read.
struct Saved {
  int fd = -1;
  termios modes{};
  volatile sig_atomic_t raw = 0;
  int out_fd = -1;
  const char* tail = nullptr;
  std::size_t tail_length = 0;
};
Saved g_saved;

termios raw_from(const termios& user) {
  termios raw = user;
  // Every key reaches the program as typed: no echo, no line editing, no
  // signals from Ctrl-C, Ctrl-Z or Ctrl-\, no Ctrl-S/Ctrl-Q flow control, and
  // Enter stays 13 while Ctrl-J stays 10. Output processing stays as it was.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | PARMRK);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace

bool enter_raw(int fd) {
  termios user{};
  if (::isatty(fd) == 0 || ::tcgetattr(fd, &user) != 0) return false;
  g_saved.fd = fd;
  g_saved.modes = user;
  reenter_raw();
  return true;
}

void reenter_raw() {
  if (g_saved.fd < 0) return;
  const termios raw = raw_from(g_saved.modes);
  if (::tcsetattr(g_saved.fd, TCSAFLUSH, &raw) == 0) g_saved.raw = 1;
}

void restore() {
  if (g_saved.raw == 0) return;
  g_saved.raw = 0;
  // At once, not after the output drains (TCSAFLUSH), which a stalled reader
  // would never let happen; keys typed ahead and never read are still
  // discarded, so that they do not spill into the shell.
  ::tcsetattr(g_saved.fd, TCSANOW, &g_saved.modes);
  ::tcflush(g_saved.fd, TCIFLUSH);
}

void set_crash_output(int out_fd, std::string_view tail) {
  g_saved.out_fd = out_fd;
  g_saved.tail = tail.data();
  g_saved.tail_length = tail.size();
}

void restore_after_crash() {
  if (g_saved.raw != 0) {
    g_saved.raw = 0;
    // Both safe in a signal handler; unread keys must not reach the shell
    // after a crash either.
    ::tcsetattr(g_saved.fd, TCSANOW, &g_saved.modes);
    ::tcflush(g_saved.fd, TCIFLUSH);
  }
  if (g_saved.out_fd >= 0 && g_saved.tail != nullptr) {
    const ssize_t ignored = ::write(g_saved.out_fd, g_saved.tail, g_saved.tail_length);
    (void)ignored;
  }
}

}  // namespace tty_modes

}  // namespace vok
