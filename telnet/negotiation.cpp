#include "telnet/negotiation.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vok {

namespace {

// Writes all it can; a failure is the device's to find on its first write.
void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, 1000);
    } else if (n == 0 || errno != EINTR) {
      return;
    }
  }
}

}  // namespace

void negotiate(TelnetLine& line, int in_fd, int out_fd, bool ask_terminal_type,
               std::chrono::milliseconds patience) {
  using Clock = std::chrono::steady_clock;
  write_all(out_fd, line.opening(ask_terminal_type));
  const Clock::time_point until = Clock::now() + patience;
  while (!line.settled()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return;
    pollfd in{in_fd, POLLIN, 0};
    const int ready = ::poll(&in, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    char buffer[512];
    const ssize_t n = ::read(in_fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    std::string reply;
    line.keep_early(line.incoming(std::string_view(buffer, static_cast<std::size_t>(n)), reply));
    write_all(out_fd, reply);
  }
}

}  // namespace vok
