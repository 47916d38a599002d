#include "tests/web/http_get.h"

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>

namespace vok {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

HttpAnswer request(unsigned short port, http::verb method, const std::string& target, const HttpHeaders& headers) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  http::request<http::empty_body> message{method, target, 11};
  message.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  message.keep_alive(false);
  for (const auto& [name, value] : headers) message.set(name, value);
  http::write(stream, message);
  beast::flat_buffer buffer;
  // A HEAD answer has a length and no body: the parser must be told.
  http::response_parser<http::string_body> parser;
  parser.skip(method == http::verb::head);
  http::read(stream, buffer, parser);
  const auto& response = parser.get();
  const auto field = [&](http::field name) { return std::string(response[name]); };
  return {response.result_int(),
          field(http::field::content_type),
          response.body(),
          field(http::field::content_encoding),
          field(http::field::content_length),
          field(http::field::etag),
          field(http::field::cache_control),
          field(http::field::allow)};
}

}  // namespace

HttpAnswer http_get(unsigned short port, const std::string& target) {
  return request(port, http::verb::get, target, {});
}

HttpAnswer http_request(unsigned short port, const std::string& method, const std::string& target,
                        const HttpHeaders& headers) {
  return request(port, http::string_to_verb(method), target, headers);
}

HttpAnswer handshake(unsigned short port, const std::string& origin) {
  return request(port, http::verb::get, "/session",
                 {{"Connection", "Upgrade"}, {"Upgrade", "websocket"}, {"Sec-WebSocket-Version", "13"},
                  {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="}, {"Origin", origin}});
}

}  // namespace vok
