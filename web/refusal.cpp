#include "web/refusal.h"

#include <chrono>
#include <memory>

namespace vok::web {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

// Long enough for a slow link to take the close and answer it.
constexpr std::chrono::seconds kRefusalTimeout{10};

}  // namespace

void refuse(beast::tcp_stream stream, http::request<http::string_body> request, const Refusal& refusal,
            AddressCounts::Slot slot) {
  stream.expires_never();
  auto socket = std::make_shared<websocket::stream<beast::tcp_stream>>(std::move(stream));
  socket->set_option(websocket::stream_base::timeout{kRefusalTimeout, kRefusalTimeout, false});
  socket->set_option(websocket::stream_base::decorator(
      [](websocket::response_type& response) { response.set(http::field::server, "vok-app-web"); }));
  auto held = std::make_shared<http::request<http::string_body>>(std::move(request));
  auto place = std::make_shared<AddressCounts::Slot>(std::move(slot));
  socket->async_accept(*held, [socket, held, place, &refusal](beast::error_code error) {
    if (error) return;
    websocket::close_reason reason;
    reason.code = refusal.close_code;  // the enumeration names only the standard's codes
    reason.reason.assign(refusal.words.data(), refusal.words.size());
    socket->async_close(reason, [socket, place](beast::error_code) {});
  });
}

}  // namespace vok::web
