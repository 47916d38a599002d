/*
 * Probes descriptors 0 to 2 first, then fills the closed ones in ascending order and reports which
 * they were.
 */
#include "app/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vok {

namespace {

// F_GETFD only reads flags, so the probe changes nothing.
bool closed(int fd) { return ::fcntl(fd, F_GETFD) < 0 && errno == EBADF; }

void hold(int fd) {
  // open takes the lowest free number, which is `fd` itself.
  const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (null < 0) throw std::system_error(errno, std::generic_category(), "cannot open /dev/null");
  // Reached when a lower number is free, which the caller's ascending order avoids.
  if (null != fd) {
    ::dup2(null, fd);
    ::close(null);
  }
}

}  // namespace

ClosedAtStart hold_standard_descriptors() {
  ClosedAtStart c{closed(STDIN_FILENO), closed(STDOUT_FILENO), closed(STDERR_FILENO)};
  if (c.input) hold(STDIN_FILENO);
  if (c.output) hold(STDOUT_FILENO);
  if (c.error) hold(STDERR_FILENO);
  return c;
}

}  // namespace vok
