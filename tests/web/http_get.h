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
  std::vector<std::pair<std::string, std::string>> fields;  // every header, in order

  // The value of the header `name` (any case), or empty.
  std::string field(const std::string& name) const;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

HttpAnswer http_get(unsigned short port, const std::string& target);
// A GET of `target` with `headers` added (a Host among them replaces the
// usual one), from the loopback address `from` (else the kernel's choice).
HttpAnswer http_request(unsigned short port, const std::string& target, const Headers& headers,
                        const std::string& from = {});
// The headers of a WebSocket handshake for /session from `origin`.
Headers handshake_headers(const std::string& origin);

}  // namespace vok
