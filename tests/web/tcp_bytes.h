// What TCP has carried on a connection, as the kernel counts it.
#pragma once

#include <cstddef>

namespace vok {

// Bytes received on the connected socket `fd`, every retransmission left out;
// 0 when the kernel cannot tell.
std::size_t tcp_bytes_received(int fd);

}  // namespace vok
