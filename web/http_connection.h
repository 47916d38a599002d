// One HTTP connection: the page's files, the downloads, and the handshake
// that turns it into a session. A request must arrive whole within the
// request timeout, headers and body within their small limits.
#pragma once

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <memory>
#include <optional>
#include <string>

#include "web/server.h"

namespace vok::web {

namespace http = beast::http;

struct HttpRefusal;

// A connection past the per-address cap: told so in a few bytes and closed,
// before anything of it is read.
void refuse_connection(tcp::socket& socket);

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  // `slot` holds the connection's place under its address's cap.
  HttpConnection(Server& server, tcp::socket socket, AddressCounts::Slot slot);
  void start() { read(); }

 private:
  using Request = http::request<http::string_body>;
  using Response = http::response<http::string_body>;

  void read();
  void handle(Request request);
  void open_session(Request request);
  void answer(Response response);
  Response asset(const Request& request, const Asset& asset, http::status status);
  Response download(const Request& request, const std::string& token);
  Response refusal(const Request& request, http::status status, const std::string& text);
  Response refusal(const Request& request, const HttpRefusal& refusal);
  bool origin_allowed(const Request& request) const;
  asio::ip::address client_address(const Request& request) const;

  Server& server_;
  beast::tcp_stream stream_;
  AddressCounts::Slot slot_;
  std::optional<asio::ip::address> peer_;  // none: unknown
  asio::ip::address local_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::optional<Response> response_;
  http::verb request_method_ = http::verb::get;  // of the request being answered
};

}  // namespace vok::web
