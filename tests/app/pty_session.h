// The real program in a pseudo-terminal of 80 x 25, its output read back
// through a terminal emulator (libvterm) so that tests see what a user sees.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

class PtySession {
 public:
  // Starts `program` in `dir`.
  PtySession(const std::string& program, const std::filesystem::path& dir);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void send(std::string_view bytes);

  // Reads the program's output until `ready()` holds; false on a timeout or
  // when the program ends first.
  bool wait_until(const std::function<bool()>& ready, int timeout_ms = 20000);
  // Reads the output to the end; the exit status, or -1 on a timeout or a
  // signal.
  int wait_exit(int timeout_ms = 20000);

  // Row `y` (1-25) as UTF-8 text.
  std::string row(int y) const;
  // `count` cells from (x, y) on, as UTF-8 text.
  std::string text(int x, int y, int count) const;
  // The rows scrolled off the top, oldest first, then the 25 rows.
  std::vector<std::string> transcript() const;
  // The colour (0-15, as the console numbers them) of the character at (x, y).
  int colour(int x, int y) const;
  int cursor_x() const;  // 1-80
  int cursor_y() const;  // 1-25
  bool output_seen() const { return bytes_seen_ > 0; }

 private:
  bool pump(int timeout_ms);  // false once the program's side is closed

  int master_ = -1;
  pid_t child_ = -1;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::size_t bytes_seen_ = 0;
  std::vector<std::string> scrolled_off_;
};
