// Why a session is not opened, or is closed by the server's own rule, and
// what the applicant reads. A browser cannot read the body of a refused
// handshake, so the server accepts the WebSocket and closes it at once, with
// the row's code and the applicant's words as the close reason; the page
// shows the words of any close in the 4000s (the codes left to
// applications): as a refusal before the form has drawn, as the reason it
// ended after. The codes are 4000 plus the HTTP status each stands for.
#pragma once

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <utility>

#include <algorithm>
#include <array>
#include <boost/beast.hpp>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "web/limits.h"

namespace vok::web {

struct Refusal {
  std::string_view reason;
  std::uint16_t close_code;
  std::string_view words;
};

inline constexpr std::array kRefusals{
    Refusal{"foreign origin", 4403, "this address may not open a form"},
    Refusal{"address full", 4429, "too many forms from your address at once"},
    // Starting forms too fast is told as holding too many: the cure is the same.
    Refusal{"starting too fast", 4429, "too many forms from your address at once"},
    Refusal{"server full", 4503, "the form is busy, try again in a few minutes"},
    Refusal{"spool low", 4503, "the form is not taking applications just now"},
    Refusal{"stopping", 4503, "the server is stopping, try again in a few minutes"},
    // Said of a form that ran: {} is how long it may run ("an hour").
    Refusal{"session time", 4408, "the form was open for {} and has been closed; nothing was kept"},
};

// A close reason holds 123 bytes at most (a time put in its place takes
// fewer than 30); codes from 4000 to 4999 are the application's own.
static_assert(std::ranges::all_of(kRefusals, [](const Refusal& row) {
  return row.words.size() <= 123 - 30 && row.close_code >= 4000 && row.close_code <= 4999;
}));

// The row for `reason`; a reason with no row does not build.
consteval const Refusal& refusal_for(std::string_view reason) {
  for (const Refusal& row : kRefusals)
    if (row.reason == reason) return row;
  throw "no refusal has this reason";
}

// A time as the applicant reads it: "an hour", "2 hours", "30 minutes",
// "a minute", "90 seconds".
std::string spoken_time(std::chrono::seconds time);

// The close reason of `row`, with `fill` where its words hold {}.
boost::beast::websocket::close_reason close_reason(const Refusal& row, std::string_view fill = {});

// Accepts the handshake in `request` on `stream` and closes at once as
// `refusal` says; the connection is gone within the handshake timeout, and
// holds its address's `slot` until then.
void refuse(boost::beast::tcp_stream stream, boost::beast::http::request<boost::beast::http::string_body> request,
            const Refusal& refusal, AddressCounts::Slot slot);

}  // namespace vok::web
