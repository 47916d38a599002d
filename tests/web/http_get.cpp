#include "tests/web/http_get.h"

#include <algorithm>
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>

namespace vok {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

std::string HttpAnswer::field(const std::string& name) const {
  for (const auto& [key, value] : fields)
    if (beast::iequals(key, name)) return value;
  return {};
}

namespace {

HttpAnswer request(unsigned short port, http::verb method, const std::string& target, const Headers& headers,
                   const std::string& from, const std::string& to = "127.0.0.1") {
  asio::io_context io;
  beast::tcp_stream stream(io);
  if (!from.empty()) {
    stream.socket().open(asio::ip::tcp::v4());
    stream.socket().bind(asio::ip::tcp::endpoint(asio::ip::make_address(from), 0));
  }
  stream.expires_after(std::chrono::seconds(10));
  const auto address = asio::ip::make_address(to);
  stream.connect(asio::ip::tcp::endpoint(address, port));
  http::request<http::empty_body> message{method, target, 11};
  message.set(http::field::host, (address.is_v6() ? "[" + to + "]:" : to + ":") + std::to_string(port));
  message.keep_alive(false);
  // A header replaces the usual one of its name (Host, Connection); named
  // again, it is a line of its own.
  std::vector<std::string> named;
  for (const auto& [name, value] : headers) {
    const bool again = std::any_of(named.begin(), named.end(), [&](const std::string& n) { return beast::iequals(n, name); });
    if (again)
      message.insert(name, value);
    else
      message.set(name, value);
    named.push_back(name);
  }
  http::write(stream, message);
  beast::flat_buffer buffer;
  // A HEAD answer has a length and no body: the parser must be told.
  http::response_parser<http::string_body> parser;
  parser.skip(method == http::verb::head);
  http::read(stream, buffer, parser);
  const auto& response = parser.get();
  const auto field = [&](http::field name) { return std::string(response[name]); };
  HttpAnswer answer{response.result_int(),
                    field(http::field::content_type),
                    response.body(),
                    {},
                    field(http::field::content_encoding),
                    field(http::field::content_length),
                    field(http::field::etag),
                    field(http::field::cache_control),
                    field(http::field::allow)};
  for (const auto& each : response) answer.fields.emplace_back(each.name_string(), each.value());
  return answer;
}

}  // namespace

HttpAnswer http_get(unsigned short port, const std::string& target) { return http_request(port, target, {}); }

HttpAnswer http_request(unsigned short port, const std::string& target, const Headers& headers,
                        const std::string& from) {
  return request(port, http::verb::get, target, headers, from);
}

HttpAnswer http_call(unsigned short port, const std::string& method, const std::string& target,
                     const Headers& headers) {
  return request(port, http::string_to_verb(method), target, headers, {});
}

HttpAnswer http_call_at(const std::string& address, unsigned short port, const std::string& method,
                        const std::string& target, const Headers& headers) {
  return request(port, http::string_to_verb(method), target, headers, {}, address);
}

Headers handshake_headers(const std::string& origin) {
  return {{"Connection", "Upgrade"}, {"Upgrade", "websocket"}, {"Sec-WebSocket-Version", "13"},
          {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="}, {"Origin", origin}};
}

HostAnswers answers_for_host(const std::string& address, unsigned short port, const std::string& host) {
  HttpAnswer page = http_call_at(address, port, "GET", "/", {{"Host", host}});
  Headers handshake = handshake_headers("http://" + host);
  handshake.emplace_back("Host", host);
  return {std::move(page), http_call_at(address, port, "GET", "/session", handshake)};
}

}  // namespace vok
