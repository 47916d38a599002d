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

std::string spoken_time(std::chrono::seconds time) {
  const auto said = [](long long count, const char* one, const char* unit) {
    return count == 1 ? std::string(one) : std::to_string(count) + ' ' + unit;
  };
  const long long seconds = time.count();
  if (seconds % 3600 == 0) return said(seconds / 3600, "an hour", "hours");
  if (seconds % 60 == 0) return said(seconds / 60, "a minute", "minutes");
  return said(seconds, "a second", "seconds");
}

websocket::close_reason close_reason(const Refusal& row, std::string_view fill) {
  std::string words(row.words);
  if (const auto at = words.find("{}"); at != std::string::npos) words.replace(at, 2, fill);
  websocket::close_reason reason;
  reason.code = row.close_code;  // the enumeration names only the standard's codes
  reason.reason.assign(words.data(), std::min<std::size_t>(words.size(), 123));
  return reason;
}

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
    socket->async_close(close_reason(refusal), [socket, place](beast::error_code) {});
  });
}

}  // namespace vok::web
