// A browser's side of a session, for tests: a WebSocket client of the same
// library as the server, the form's output read into a terminal emulator.
#pragma once

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/keys_and_screen.h"
#include "tests/support/vterm_screen.h"

namespace vok {

// The page's origin as a browser names it for a server on `port`.
std::string page_origin(unsigned short port);

// What a browser offers in Sec-WebSocket-Extensions: Chromium asks for
// compression and lets the server choose its window, Firefox asks for it
// with no window parameter; a plain client offers nothing.
inline constexpr const char* kChromiumOffer = "permessage-deflate; client_max_window_bits";
inline constexpr const char* kFirefoxOffer = "permessage-deflate";

class WebClient : public KeysAndScreen {
 public:
  // Connects (from the loopback address `from`, else the kernel's choice)
  // and opens a session, offering `extensions` as a browser would;
  // opened() tells whether the handshake succeeded. A refused session opens
  // and is closed at once, with the refusal's code and words as the close's
  // code and reason.
  // `forwarded_for`: an X-Forwarded-For header, as a proxy (or a client
  // that pretends to be one) sends it.
  explicit WebClient(unsigned short port, const std::string& origin = {}, const std::string& extensions = {},
                     const std::string& from = {}, const std::string& forwarded_for = {});

  bool opened() const { return opened_; }

  void send(std::string_view bytes) override;
  bool wait_for(const std::function<bool()>& done, Duration timeout = kPatience) override;
  const vt::Screen& screen() const override { return screen_; }

  // Until the server has closed the session.
  bool wait_closed(Duration timeout = kPatience);
  bool closed() const { return ended_; }
  // The server's close code and reason.
  unsigned close_code() const { return close_code_; }
  const std::string& close_reason() const { return close_reason_; }
  // The server's notes to the page (text messages), in order.
  const std::vector<std::string>& notes() const { return notes_; }
  // How many of the form's output messages have come.
  std::size_t outputs() const { return outputs_; }
  // Bytes the server has sent on this connection, as TCP carried them:
  // the handshake's answer and every frame, compressed or not (once the
  // session is closed: up to its close).
  std::size_t bytes_received();
  // Whether the server agreed to compress (its handshake's answer).
  bool compressed() const { return compressed_; }
  // The connection cut without a word, as a vanished browser cuts it.
  void vanish();
  // A message of `size` bytes in one frame.
  void send_message(std::size_t size);

 private:
  void read_next();

  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
  boost::beast::flat_buffer buffer_;
  vt::Screen screen_{80, 25};
  bool opened_ = false;
  bool ended_ = false;
  unsigned close_code_ = 0;
  std::string close_reason_;
  std::vector<std::string> notes_;
  std::size_t outputs_ = 0;
  bool compressed_ = false;
  std::size_t received_at_close_ = 0;
};

// What a session came to, as the applicant is told it: a refusal's close
// code and words with no form drawn before it, or kOpened.
struct Refused {
  unsigned code = 0;
  std::string words;
  bool operator==(const Refused&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Refused& refused);

inline const Refused kOpened{0, "a form opened"};
inline const Refused kBusy{4503, "the form is busy, try again in a few minutes"};
inline const Refused kAddressFull{4429, "too many forms from your address at once"};
inline const Refused kForeignOrigin{4403, "this address may not open a form"};
inline const Refused kNotTaking{4503, "the form is not taking applications just now"};

// How the server answered `client`: its refusal, or kOpened once the form
// draws (or the session ends for any reason but a refusal).
Refused refusal_of(WebClient& client);
// The same for a session opened from the loopback address `from`, with
// `forwarded_for` as its X-Forwarded-For if not empty.
Refused refusal_of_session(unsigned short port, const std::string& from = {}, const std::string& forwarded_for = {});

}  // namespace vok
