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
  std::string content_encoding;
  std::string content_length;
  std::string etag;
  std::string cache_control;
  std::string allow;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

HttpAnswer http_get(unsigned short port, const std::string& target);
// Any method, with headers of the test's choosing.
HttpAnswer http_request(unsigned short port, const std::string& method, const std::string& target,
                        const HttpHeaders& headers = {});
// A WebSocket handshake for /session from `origin`, and what the server
// answers: 101 when it opens a session (the connection then closes at once).
HttpAnswer handshake(unsigned short port, const std::string& origin);

}  // namespace vok
