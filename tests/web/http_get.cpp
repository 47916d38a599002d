#include "tests/web/http_get.h"

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>

namespace vok {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

HttpAnswer request(unsigned short port, const std::string& target,
                   const std::vector<std::pair<std::string, std::string>>& headers) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  http::request<http::empty_body> message{http::verb::get, target, 11};
  message.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  message.keep_alive(false);
  for (const auto& [name, value] : headers) message.set(name, value);
  http::write(stream, message);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  return {response.result_int(), std::string(response[http::field::content_type]), response.body()};
}

}  // namespace

HttpAnswer http_get(unsigned short port, const std::string& target) { return request(port, target, {}); }

}  // namespace vok
