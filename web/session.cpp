#include "web/session.h"

#include <sys/wait.h>

#include <algorithm>
#include <iostream>
#include <utility>

#include "web/child.h"
#include "web/refusal.h"

namespace vok::web {

namespace {

constexpr std::chrono::seconds kHandshakeTimeout{10};

// The form's screen goes out a few bytes at a time, and what it sends again
// and again (colours, moves, the bouncer's text) is what it sent before:
// deflate that keeps its history between messages finds it there. A small
// window and hash keep the server's side to about 16 KiB. The keys that come
// in are few, so the browser's window is held to the smallest where the
// offer lets the server choose it (Chromium's); an offer that does not
// (Firefox's bare "permessage-deflate") leaves the browser its full window,
// which the server must keep to inflate what it sends: 32 KiB more, taken
// at the first key. Such a session's own window is halved to 1 KiB, which
// keeps it within 64 KiB for some 8 % more bytes.
websocket::permessage_deflate compression(const http::request<http::string_body>& request) {
  websocket::permessage_deflate deflate;
  deflate.server_enable = true;
  deflate.server_max_window_bits = 11;  // a 2 KiB window
  deflate.client_max_window_bits = 9;
  deflate.memLevel = 2;
  deflate.compLevel = 9;
  for (const auto& [name, parameters] : http::ext_list(request[http::field::sec_websocket_extensions])) {
    if (!beast::iequals(name, "permessage-deflate")) continue;
    // The first offer of it is the one the library takes.
    bool window_offered = false;
    for (const auto& parameter : parameters)
      window_offered = window_offered || beast::iequals(parameter.first, "client_max_window_bits");
    if (!window_offered) {
      deflate.client_max_window_bits = 15;
      deflate.server_max_window_bits = 10;
    }
    break;
  }
  return deflate;
}
// A connection that answers nothing, not even a ping, for this long is gone.
constexpr std::chrono::seconds kSilenceTimeout{60};
// Far more than any application file: what comes past it is not kept.
constexpr std::size_t kHandoffLimit = 1 << 20;
// What a compressed message is deflated into, a frame at a time: the form's
// output seldom deflates to more.
constexpr std::size_t kWriteBuffer = 2048;
// What one read takes: a pseudo-terminal's master gives at most this much.
constexpr std::size_t kReadChunk = 4096;

}  // namespace

Session::Session(Server& server, Socket socket, std::string address, AddressCounts::Slot slot)
    : server_(server),
      socket_(std::move(socket)),
      address_(std::move(address)),
      slot_(std::move(slot)),
      terminal_(server.io()),
      handoff_(server.io()),
      idle_(server.io()),
      session_end_(server.io()) {}

void Session::start(http::request<http::string_body> request) {
  beast::get_lowest_layer(socket_).expires_never();
  socket_.set_option(websocket::stream_base::timeout{kHandshakeTimeout, kSilenceTimeout, true});
  socket_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& response) { response.set(http::field::server, "vok-app-web"); }));
  socket_.read_message_max(server_.options().max_message);
  socket_.write_buffer_bytes(kWriteBuffer);
  socket_.set_option(compression(request));
  socket_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
    if (error) {
      self->socket_done_ = true;
      self->finish_if_done();
      return;
    }
    self->socket_open_ = true;
    self->accepted();
  });
}

void Session::accepted() {
  start_ = Clock::now();
  try {
    dir_ = server_.spool().new_session_dir(start_);
    const Child child = start_form(server_.program(), dir_, server_.spool().rescue_dir());
    pid_ = child.pid;
    terminal_.assign(child.master);
    handoff_.assign(child.handoff);
    // Both are non-blocking already: the reads after each wait must not block.
    terminal_.non_blocking(true);
    handoff_.non_blocking(true);
  } catch (const std::exception& problem) {
    not_started(problem.what());
    return;
  }
  output_ended_ = false;
  handoff_ended_ = false;
  server_.child_started(pid_, shared_from_this());
  read_output();
  read_handoff();
  read_keys();
  arm_idle();
  arm_session_end();
}

// Waits until `descriptor` (one of `self`'s, non-blocking) has something to
// read, then reads it into a buffer on the stack: a session holds no buffer
// of its own while it waits, which is nearly always.
template <class Then>
void read_when_ready(asio::posix::stream_descriptor& descriptor, std::shared_ptr<Session> self, Then then) {
  descriptor.async_wait(asio::posix::descriptor_base::wait_read,
                        [&descriptor, self = std::move(self), then](beast::error_code error) mutable {
                          std::array<char, kReadChunk> chunk;
                          std::size_t size = 0;
                          if (!error) size = descriptor.read_some(asio::buffer(chunk), error);
                          if (error == asio::error::would_block || error == asio::error::try_again)
                            return read_when_ready(descriptor, std::move(self), then);
                          then(error, std::string_view(chunk.data(), size));
                        });
}

void Session::read_output() {
  if (!terminal_.is_open()) return;
  read_when_ready(terminal_, shared_from_this(), [this](beast::error_code error, std::string_view bytes) {
    if (error) {
      // EIO once the form has ended and its last output is read.
      output_ended_ = true;
      finish_if_done();
      return;
    }
    send(std::string(bytes), false);
  });
}

// Named on standard error and in the log, so that whoever keeps the server
// learns that applicants are being turned away, and why.
void Session::not_started(const std::string& reason) {
  if (!dir_.empty()) Spool::remove_if_empty(dir_);
  const std::string name = dir_.empty() ? "-" : dir_.filename().string();
  std::cerr << "vok-app-web: a session from " << address_ << " could not be started: " << reason << '\n';
  log({start_, Clock::now(), name, "not started: " + reason});
  dir_.clear();
  close_socket({websocket::close_code::internal_error, "the form could not be started"});
  read_keys();
}

// A line that sessions.log cannot take (a full spool) goes whole to
// standard error, the journal under systemd: every session has a record.
void Session::log(const LogEntry& entry) const {
  try {
    server_.spool().log(entry.start, entry.end, entry.dir, address_, entry.outcome);
  } catch (const std::exception& problem) {
    std::cerr << "vok-app-web: " << problem.what() << "; its line: "
              << Spool::log_line(entry.start, entry.end, entry.dir, address_, entry.outcome) << '\n';
  }
}

void Session::read_handoff() {
  read_when_ready(handoff_, shared_from_this(), [this](beast::error_code error, std::string_view bytes) {
    if (error) {
      // The end: the form has closed its end, by its exit at the latest.
      handoff_ended_ = true;
      finish_if_done();
      return;
    }
    const std::size_t room = kHandoffLimit - std::min(kHandoffLimit, handed_over_.size());
    handed_over_.append(bytes.substr(0, room));
    read_handoff();
  });
}

void Session::read_keys() {
  socket_.async_read(keys_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error) {
      // Closed, failed or a message over the limit: the line is dropped.
      self->socket_ended();
      return;
    }
    self->arm_idle();
    if (!self->terminal_.is_open()) {
      self->keys_.consume(self->keys_.size());
      self->read_keys();
      return;
    }
    asio::async_write(self->terminal_, self->keys_.data(), [self](beast::error_code, std::size_t) {
      self->keys_.consume(self->keys_.size());
      self->read_keys();
    });
  });
}

void Session::send(std::string bytes, bool text) {
  if (!socket_open_) {
    // Nobody to show it to: keep draining, so the form never waits on us.
    if (!text) read_output();
    return;
  }
  outbox_.push_back({std::move(bytes), text});
  write_next();
}

// One write at a time, as the WebSocket allows; the next output is read only
// once the last is written, so a slow browser slows the form, not the server.
void Session::write_next() {
  if (writing_ || !socket_open_) return;
  if (outbox_.empty()) {
    if (!closing_) return;
    writing_ = true;
    socket_.async_close(*closing_, [self = shared_from_this()](beast::error_code) { self->writing_ = false; });
    socket_open_ = false;
    // A stopping server lets a session go once all it had to say is
    // written and its close has begun.
    if (server_.stopping()) asio::post(socket_.get_executor(), [self = shared_from_this()] { self->finish_if_done(); });
    return;
  }
  writing_ = true;
  socket_.text(outbox_.front().text);
  socket_.async_write(asio::buffer(outbox_.front().bytes),
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                        self->writing_ = false;
                        const bool output = !self->outbox_.front().text;
                        self->outbox_.pop_front();
                        if (error) {
                          self->socket_open_ = false;
                          self->drop_outbox();
                          beast::get_lowest_layer(self->socket_).close();
                        }
                        if (output) self->read_output();
                        self->write_next();
                      });
}

void Session::close_socket(const websocket::close_reason& reason) {
  if (closing_) return;
  closing_ = reason;
  write_next();
}

// What is left to send goes, but never the message being written: the
// write still holds its bytes.
void Session::drop_outbox() {
  outbox_.erase(outbox_.begin() + (writing_ && !outbox_.empty() ? 1 : 0), outbox_.end());
}

void Session::socket_ended() {
  socket_open_ = false;
  socket_done_ = true;
  drop_outbox();
  hang_up_terminal();
  finish_if_done();
}

void Session::hang_up(const websocket::close_reason& reason) {
  // A running form hears it first; the applicant hears why once the form
  // has ended, or how it really ended if it had just finished: a file in
  // the spool is never told as a stop.
  if (pid_ >= 0 && !logged_) {
    if (!hung_up_) hung_up_ = reason;
    hang_up_terminal();
    finish_if_done();
    return;
  }
  close_socket(reason);
  hang_up_terminal();
}

void Session::hang_up_terminal() {
  idle_.cancel();
  session_end_.cancel();
  if (terminal_.is_open()) terminal_.close();  // the form's terminal hangs up
  output_ended_ = true;
}

void Session::arm_idle() {
  idle_.expires_after(server_.options().idle);
  idle_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (error) return;
    self->hang_up({websocket::close_code::policy_error,
                   "no key for " + spoken_time(self->server_.options().idle) + ": the form was hung up"});
  });
}

// However busy, no form holds its place for longer than a form's time.
void Session::arm_session_end() {
  session_end_.expires_after(server_.options().session_time);
  session_end_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (error) return;
    self->hang_up(close_reason(refusal_for("session time"), spoken_time(self->server_.options().session_time)));
  });
}

void Session::program_ended(int wait_status) {
  wait_status_ = wait_status;
  finish_if_done();
}

websocket::close_reason Session::ending(std::string& note) {
  const int status = *wait_status_;
  if (hung_up_ && (WIFSIGNALED(status) || WEXITSTATUS(status) == 74)) return *hung_up_;
  if (WIFSIGNALED(status))
    return {websocket::close_code::internal_error, "the form was ended by signal " + std::to_string(WTERMSIG(status))};
  switch (const int code = WEXITSTATUS(status)) {
    case 0: {
      std::error_code error;
      const auto file = dir_ / "Vok-App.Txt";
      if (!std::filesystem::is_regular_file(file, error)) return {websocket::close_code::normal, "the form ended"};
      note = R"({"state":"received","download":"download/)" + server_.offer_download(file) + "\"}";
      return {websocket::close_code::normal, "application received"};
    }
    case 74: return {websocket::close_code::going_away, "the form was hung up"};
    case 75:
      if (!handed_over_.empty()) {
        const std::string token =
            rescued_ ? server_.offer_download(*rescued_) : server_.offer_download_of(handed_over_);
        note = R"({"state":"unsaved","download":"download/)" + token + "\"}";
        return {websocket::close_code::internal_error, "the application could not be kept: download it"};
      }
      return {websocket::close_code::internal_error, "the application file could not be written"};
    default: return {websocket::close_code::internal_error, "the form ended with status " + std::to_string(code)};
  }
}

void Session::finish_if_done() {
  if (finished_) return;
  const bool program_done = pid_ < 0 || (wait_status_ && output_ended_ && handoff_ended_);
  if (pid_ >= 0 && program_done && !logged_) {
    logged_ = true;
    idle_.cancel();
    session_end_.cancel();
    if (terminal_.is_open()) terminal_.close();
    if (handoff_.is_open()) handoff_.close();
    // The line in the log comes last, once the directory is as it stays.
    Spool::remove_if_empty(dir_);
    const int status = *wait_status_;
    std::string outcome = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                              : "status " + std::to_string(WEXITSTATUS(status));
    if (!WIFSIGNALED(status) && WEXITSTATUS(status) == 75 && !handed_over_.empty()) {
      const std::string bytes = std::to_string(handed_over_.size());
      // Kept in the spool's rescue folder when it takes them, where the
      // group finds them and any server can hand them over; in this
      // server's memory only when not.
      rescued_ = server_.spool().rescue(dir_, handed_over_);
      outcome += ", " + bytes + " bytes " +
                 (rescued_ ? "kept in " + rescued_->lexically_relative(server_.spool().root()).string()
                           : std::string("kept for download only"));
      std::cerr << "vok-app-web: " << dir_.filename().string() << " from " << address_
                << ": the form could not write its file in the spool; its " << bytes
                << " bytes are offered to the applicant for download, "
                << (rescued_ ? "and kept in " + rescued_->string()
                             : "held in memory only, until the download time is over or the server stops")
                << '\n';
    }
    // The session's own file is in place all the same.
    log({start_, Clock::now(), dir_, outcome});
    std::string note;
    const websocket::close_reason reason = ending(note);
    if (!note.empty()) send(std::move(note), true);
    close_socket(reason);
  }
  // A stopping server waits for no browser's answer to its close, but for
  // its own last words (the note of a file received among them) to go out.
  if (!finished_ && program_done && (socket_done_ || (server_.stopping() && !socket_open_))) {
    finished_ = true;
    server_.forget(*this);
  }
}

}  // namespace vok::web
