// A file of its own: the kernel's tcp_info has the byte counts that the C
// library's copy of it leaves out, and the two cannot meet in one file.
#include "tests/web/tcp_bytes.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace vok {

std::size_t tcp_bytes_received(int fd) {
  tcp_info info{};
  socklen_t size = sizeof info;
  if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
  return static_cast<std::size_t>(info.tcpi_bytes_received);
}

}  // namespace vok
