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
  std::string content_encoding;
  std::string content_length;
  std::string etag;
  std::string cache_control;
  std::string allow;

  // The value of the header `name` (any case), or empty.
  std::string field(const std::string& name) const;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

HttpAnswer http_get(unsigned short port, const std::string& target);
// A GET of `target` with `headers` added (a Host among them replaces the
// usual one), from the loopback address `from` (else the kernel's choice).
HttpAnswer http_request(unsigned short port, const std::string& target, const Headers& headers,
                        const std::string& from = {});
// Any method, with headers of the test's choosing.
HttpAnswer http_call(unsigned short port, const std::string& method, const std::string& target,
                     const Headers& headers = {});
// The same to the server's address `address` (an IPv6 one named in the
// usual Host in brackets).
HttpAnswer http_call_at(const std::string& address, unsigned short port, const std::string& method,
                        const std::string& target, const Headers& headers = {});
// The headers of a WebSocket handshake for /session from `origin`.
Headers handshake_headers(const std::string& origin);

// The page, and a session's handshake from the page's origin, each asked
// of the server's address `address` under the Host `host`.
struct HostAnswers {
  HttpAnswer page;
  HttpAnswer session;
};
HostAnswers answers_for_host(const std::string& address, unsigned short port, const std::string& host);

}  // namespace vok
