#include "terminal/output/screen_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "terminal/tty/signals.h"

namespace vok {

ScreenOutput::~ScreenOutput() {
  if (write_fd_ != fd_) ::close(write_fd_);
}

void ScreenOutput::open_own() {
  struct stat st {};
  if (write_fd_ != fd_ || ::fstat(fd_, &st) != 0) return;
  // A socket (a telnet caller's connection) is the program's alone, and
  // cannot be reopened: it is made non-blocking itself.
  if (S_ISSOCK(st.st_mode)) {
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    return;
  }
  // Reopening a file would give it an offset of its own and lose O_APPEND.
  if (!S_ISFIFO(st.st_mode) && ::isatty(fd_) == 0) return;
  const std::string path = "/proc/self/fd/" + std::to_string(fd_);
  const int own = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (own >= 0) write_fd_ = own;
}

ScreenOutput::Result ScreenOutput::write(std::string_view bytes, Patience patience) const {
  while (!bytes.empty()) {
    const ssize_t n = ::write(write_fd_, bytes.data(), bytes.size());
    if (n == static_cast<ssize_t>(bytes.size())) break;
    if (n > 0)
      bytes.remove_prefix(static_cast<std::size_t>(n));
    else if (n == 0 || (errno != EINTR && errno != EAGAIN))
      return Result::Failed;
    // A short write, or none: the output is full for now, or a signal came.
    if (patience == Patience::None || terminal_signals::terminate_pending()) return Result::GaveUp;
    if (n < 0 && errno == EAGAIN) {
      pollfd fds[2] = {{write_fd_, POLLOUT, 0}, {terminal_signals::wake_fd(), POLLIN, 0}};
      ::poll(fds, 2, -1);
    }
  }
  return Result::Written;
}

}  // namespace vok
