#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <stdexcept>

#include "cp437.h"

namespace {

constexpr int kRows = 25, kColumns = 80;

std::string text_of(const VTermScreenCell* cells, int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    cp437::append_utf8(out,
                       cells[i].chars[0] == 0 ? U' ' : static_cast<char32_t>(cells[i].chars[0]));
  return out;
}

int keep_scrolled_line(int cols, const VTermScreenCell* cells, void* user) {
  static_cast<std::vector<std::string>*>(user)->push_back(text_of(cells, cols));
  return 1;
}

const VTermScreenCallbacks kCallbacks = [] {
  VTermScreenCallbacks c{};
  c.sb_pushline = keep_scrolled_line;
  return c;
}();

// Terminal colour indices run red before blue; the console's run blue first.
constexpr int kConsoleColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

PtySession::PtySession(const std::string& program, const std::filesystem::path& dir) {
  winsize size{};
  size.ws_row = kRows;
  size.ws_col = kColumns;
  child_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) throw std::runtime_error("forkpty failed");
  if (child_ == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "xterm", 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  vt_ = vterm_new(kRows, kColumns);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kCallbacks, &scrolled_off_);
  vterm_screen_reset(screen_, 1);
}

PtySession::~PtySession() {
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (vt_ != nullptr) vterm_free(vt_);
}

void PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // Keep reading while writing, so that neither side waits for the other.
    pollfd p{master_, POLLOUT, 0};
    if (::poll(&p, 1, 10) > 0) {
      const ssize_t n = ::write(master_, bytes.data(), bytes.size());
      if (n < 0) throw std::runtime_error("write to the terminal failed");
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    pump(0);
  }
}

bool PtySession::pump(int timeout_ms) {
  pollfd p{master_, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) <= 0) return true;
  char buf[65536];
  const ssize_t n = ::read(master_, buf, sizeof buf);
  if (n <= 0) return false;  // EIO once the program has closed its side
  vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
  bytes_seen_ += static_cast<std::size_t>(n);
  return true;
}

bool PtySession::wait_until(const std::function<bool()>& ready, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (!pump(50)) return ready();
  }
  return true;
}

int PtySession::wait_exit(int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (pump(50))
    if (std::chrono::steady_clock::now() > end) return -1;
  int status = 0;
  if (::waitpid(child_, &status, 0) != child_) return -1;
  child_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PtySession::row(int y) const { return text(1, y, kColumns); }

std::string PtySession::text(int x, int y, int count) const {
  VTermScreenCell cells[kColumns]{};
  for (int i = 0; i < count && x + i <= kColumns; ++i)
    vterm_screen_get_cell(screen_, VTermPos{y - 1, x - 1 + i}, &cells[i]);
  return text_of(cells, count);
}

std::vector<std::string> PtySession::transcript() const {
  std::vector<std::string> lines = scrolled_off_;
  for (int y = 1; y <= kRows; ++y) lines.push_back(row(y));
  return lines;
}

int PtySession::colour(int x, int y) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{y - 1, x - 1}, &cell);
  if (!VTERM_COLOR_IS_INDEXED(&cell.fg)) return -1;
  const int index = cell.fg.indexed.idx;
  const bool bright = index >= 8 || cell.attrs.bold;
  return kConsoleColour[index & 7] + (bright ? 8 : 0);
}

int PtySession::cursor_x() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

int PtySession::cursor_y() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}
