#include "tests/web/web_client.h"

#include "tests/web/tcp_bytes.h"

namespace vok {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

std::string page_origin(unsigned short port) { return "http://127.0.0.1:" + std::to_string(port); }

WebClient::WebClient(unsigned short port, const std::string& origin, const std::string& extensions,
                     const std::string& from, const std::string& forwarded_for)
    : socket_(io_) {
  const std::string host = "127.0.0.1:" + std::to_string(port);
  const std::string sent_origin = origin.empty() ? page_origin(port) : origin;
  if (!from.empty()) {
    auto& socket = beast::get_lowest_layer(socket_).socket();
    socket.open(asio::ip::tcp::v4());
    socket.bind(asio::ip::tcp::endpoint(asio::ip::make_address(from), 0));
  }
  beast::get_lowest_layer(socket_).connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  beast::get_lowest_layer(socket_).socket().set_option(asio::ip::tcp::no_delay(true));
  if (!extensions.empty()) {
    // The library inflates what the server compresses; the offer itself is
    // the browser's, word for word.
    websocket::permessage_deflate deflate;
    deflate.client_enable = true;
    socket_.set_option(deflate);
  }
  socket_.set_option(websocket::stream_base::decorator([sent_origin, extensions,
                                                        forwarded_for](websocket::request_type& request) {
    request.set(http::field::origin, sent_origin);
    if (!forwarded_for.empty()) request.set("X-Forwarded-For", forwarded_for);
    if (extensions.empty())
      request.erase(http::field::sec_websocket_extensions);
    else
      request.set(http::field::sec_websocket_extensions, extensions);
  }));
  beast::error_code error;
  websocket::response_type response;
  socket_.handshake(response, host, "/session", error);
  opened_ = !error;
  compressed_ = response[http::field::sec_websocket_extensions].starts_with("permessage-deflate");
  if (!opened_) {
    ended_ = true;
    return;
  }
  socket_.binary(true);
  // The library shuts the connection once the close is answered: count
  // what came while it is still open.
  socket_.control_callback([this](websocket::frame_type kind, beast::string_view) {
    if (kind == websocket::frame_type::close) received_at_close_ = bytes_received();
  });
  read_next();
}

void WebClient::read_next() {
  socket_.async_read(buffer_, [this](beast::error_code error, std::size_t) {
    if (error) {
      ended_ = true;
      close_code_ = socket_.reason().code;
      close_reason_ = std::string(socket_.reason().reason.c_str());
      return;
    }
    const std::string bytes = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    if (socket_.got_text()) {
      notes_.push_back(bytes);
    } else {
      screen_.write(bytes);
      ++outputs_;
    }
    read_next();
  });
}

void WebClient::send(std::string_view bytes) {
  if (ended_) return;
  bool done = false;
  socket_.async_write(asio::buffer(bytes.data(), bytes.size()), [&](beast::error_code, std::size_t) { done = true; });
  while (!done && io_.run_one() > 0) {
  }
  io_.restart();
}

std::size_t WebClient::bytes_received() {
  if (ended_) return received_at_close_;
  return tcp_bytes_received(beast::get_lowest_layer(socket_).socket().native_handle());
}

void WebClient::send_message(std::size_t size) { send(std::string(size, 'x')); }

bool WebClient::wait_for(const std::function<bool()>& done, Duration timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (ended_ || io_.run_one_until(deadline) == 0) {
      io_.restart();
      return done();
    }
  }
  return true;
}

bool WebClient::wait_closed(Duration timeout) {
  return wait_for([this] { return ended_; }, timeout);
}

void WebClient::vanish() {
  beast::error_code ignored;
  beast::get_lowest_layer(socket_).socket().close(ignored);
  io_.poll();
  io_.restart();
  ended_ = true;
}

std::ostream& operator<<(std::ostream& out, const Refused& refused) {
  return out << refused.code << " \"" << refused.words << '"';
}

Refused refusal_of(WebClient& client) {
  if (!client.opened()) return {0, "the handshake failed"};
  if (!client.wait_for([&] { return client.closed() || client.outputs() > 0; })) return {0, "neither drawn nor closed"};
  if (client.outputs() > 0 || client.close_code() < 4000 || client.close_code() > 4999) return kOpened;
  return {client.close_code(), client.close_reason()};
}

Refused refusal_of_session(unsigned short port, const std::string& from, const std::string& forwarded_for) {
  WebClient client(port, {}, {}, from, forwarded_for);
  return refusal_of(client);
}

}  // namespace vok
