// Debian's nginx as the reverse proxy in front of a server, set up as the
// manual's example sets it up, on a loopback port of its own, its files in
// a fresh directory; stopped with the object.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace vok {

// A port the kernel has free now, for a server to take a moment later.
unsigned short free_loopback_port();

class NginxProxy {
 public:
  // Proxies 127.0.0.1:`port` to the server on 127.0.0.1:`server_port`;
  // throws if it cannot start, with nginx's own words.
  NginxProxy(unsigned short server_port, unsigned short port);
  ~NginxProxy();
  NginxProxy(const NginxProxy&) = delete;
  NginxProxy& operator=(const NginxProxy&) = delete;

  unsigned short port() const { return port_; }

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  unsigned short port_ = 0;
};

}  // namespace vok
