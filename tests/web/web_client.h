// A browser's side of a session, for tests: a WebSocket client of the same
// library as the server, the form's output read into a terminal emulator.
#pragma once

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <optional>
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
  // Connects and opens a session; opened() tells whether the handshake
  // succeeded (handshake() in http_get.h tells what a refusal said).
  explicit WebClient(unsigned short port, const std::string& origin = {}, const std::string& extensions = {});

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

}  // namespace vok
