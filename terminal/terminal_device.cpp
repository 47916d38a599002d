#include "terminal_device.h"

#include <termios.h>
#include <unistd.h>
#include <poll.h>

#include <string>

#include "cp437.h"

namespace {
termios g_saved{};
bool g_raw = false;

void put(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

TerminalDevice::TerminalDevice(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd) {}
TerminalDevice::~TerminalDevice() { finish(); }

void TerminalDevice::start() {
  if (::tcgetattr(in_fd_, &g_saved) == 0) {
    termios raw = g_saved;
    ::cfmakeraw(&raw);
    ::tcsetattr(in_fd_, TCSAFLUSH, &raw);
    g_raw = true;
  }
}

void TerminalDevice::finish() {
  if (g_raw) {
    put(out_fd_, "\x1b[0m\x1b[?25h\x1b[26;1H\r\n");
    ::tcsetattr(in_fd_, TCSAFLUSH, &g_saved);
    g_raw = false;
  }
}

void TerminalDevice::present(const ScreenState& s) {
  std::string out = "\x1b[H";
  for (int y = 1; y <= kRows; ++y) {
    out += "\x1b[" + std::to_string(y) + ";1H";
    for (int x = 1; x <= kColumns; ++x) {
      const int a = s.colour(x, y);
      const int fg = a & 15, bg = (a >> 4) & 7;
      out += "\x1b[0;" + std::string(fg >= 8 ? "1;" : "") + std::to_string(30 + kAnsi[fg & 7]) + ";" +
             std::to_string(40 + kAnsi[bg]) + "m";
      out += cp437::glyph_utf8(s.ch(x, y));
    }
  }
  out += "\x1b[" + std::to_string(s.y) + ";" + std::to_string(s.x) + "H";
  out += s.cursor == CursorShape::Hidden ? "\x1b[?25l" : "\x1b[?25h";
  put(out_fd_, out);
}

int TerminalDevice::read_key() {
  unsigned char c;
  if (::read(in_fd_, &c, 1) != 1) throw KeyboardEnded{};
  return c == 127 ? 8 : c;
}

bool TerminalDevice::key_waiting() {
  pollfd p{in_fd_, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

void TerminalDevice::wait(unsigned ms) { ::usleep(ms * 1000); }
void TerminalDevice::bell() { put(out_fd_, "\a"); }
