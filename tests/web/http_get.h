// One HTTP request to the server, as a browser sends it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vok {

struct HttpAnswer {
  unsigned status = 0;
  std::string content_type;
  std::string body;
};

HttpAnswer http_get(unsigned short port, const std::string& target);
// A WebSocket handshake for /session from `origin`, and what the server
// answers: 101 when it opens a session (the connection then closes at once).
HttpAnswer handshake(unsigned short port, const std::string& origin);

}  // namespace vok
