// One applicant: a WebSocket on one side, the form in a pseudo-terminal on
// the other, bytes passed on unchanged both ways.
#pragma once

#include <sys/types.h>

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "web/server.h"

namespace vok::web {

namespace http = beast::http;
namespace websocket = beast::websocket;

class Session : public std::enable_shared_from_this<Session> {
 public:
  using Socket = websocket::stream<beast::tcp_stream>;

  // `slot` is the connection's place under its address's cap.
  Session(Server& server, Socket socket, std::string address, AddressCounts::Slot slot);

  // Answers the handshake, then starts the form.
  void start(http::request<http::string_body> request);
  // The form's process has ended with `wait_status`.
  void program_ended(int wait_status);
  // Ends the form as a dropped line would, telling the applicant why.
  void hang_up(const websocket::close_reason& reason);

 private:
  struct Message {
    std::string bytes;
    bool text;  // a note for the page; otherwise the form's output
  };

  struct LogEntry {
    Clock::time_point start;
    Clock::time_point end;
    std::filesystem::path dir;
    std::string outcome;
  };
  void log(const LogEntry& entry) const;
  void accepted();
  void read_keys();
  void read_output();
  void read_handoff();
  void not_started(const std::string& reason);
  void send(std::string bytes, bool text);
  void write_next();
  void drop_outbox();
  void close_socket(const websocket::close_reason& reason);
  void socket_ended();
  void hang_up_terminal();
  void arm_idle();
  void arm_session_end();
  void finish_if_done();
  websocket::close_reason ending(std::string& note);

  Server& server_;
  Socket socket_;
  std::string address_;
  AddressCounts::Slot slot_;
  asio::posix::stream_descriptor terminal_;
  // What the form passes on when it cannot write its file in the spool.
  asio::posix::stream_descriptor handoff_;
  std::string handed_over_;
  std::optional<std::filesystem::path> rescued_;  // where the spool keeps them
  bool handoff_ended_ = true;
  asio::steady_timer idle_;
  asio::steady_timer session_end_;  // the form's time is over
  beast::flat_buffer keys_;
  std::deque<Message> outbox_;
  std::optional<websocket::close_reason> closing_;
  std::optional<websocket::close_reason> hung_up_;  // why the server hung the form up
  bool writing_ = false;
  bool socket_open_ = false;   // the handshake done, no close or failure since
  bool socket_done_ = false;
  bool output_ended_ = true;   // until the form starts
  bool logged_ = false;       // the form's end is in sessions.log
  bool finished_ = false;
  pid_t pid_ = -1;
  std::optional<int> wait_status_;
  std::filesystem::path dir_;
  Clock::time_point start_{};
};

}  // namespace vok::web
