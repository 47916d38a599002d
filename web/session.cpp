#include "web/session.h"

#include <sys/wait.h>

#include <algorithm>
#include <iostream>
#include <utility>

#include "web/child.h"

namespace vok::web {

namespace {

constexpr std::chrono::seconds kHandshakeTimeout{10};

// The form's screen goes out a few bytes at a time, and what it sends again
// and again (colours, moves, the bouncer's text) is what it sent before:
// deflate that keeps its history between messages finds it there. A small
// window and hash keep each session's state to about 16 KiB; the keys that
// come in are few, so the browser's window is held to the smallest. A browser
// that offers compression without letting the server choose its window
// (Firefox) would need a 32 KiB window kept for its keys: it gets the plain
// stream.
websocket::permessage_deflate compression() {
  websocket::permessage_deflate deflate;
  deflate.server_enable = true;
  deflate.server_max_window_bits = 11;  // a 2 KiB window
  deflate.client_max_window_bits = 9;
  deflate.memLevel = 3;
  deflate.compLevel = 9;
  return deflate;
}
// A connection that answers nothing, not even a ping, for this long is gone.
constexpr std::chrono::seconds kSilenceTimeout{60};
// Far more than any application file: what comes past it is not kept.
constexpr std::size_t kHandoffLimit = 1 << 20;

}  // namespace

Session::Session(Server& server, Socket socket, std::string address, AddressCounts::Slot slot)
    : server_(server),
      socket_(std::move(socket)),
      address_(std::move(address)),
      slot_(std::move(slot)),
      terminal_(server.io()),
      handoff_(server.io()),
      idle_(server.io()) {}

void Session::start(http::request<http::string_body> request) {
  beast::get_lowest_layer(socket_).expires_never();
  socket_.set_option(websocket::stream_base::timeout{kHandshakeTimeout, kSilenceTimeout, true});
  socket_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& response) { response.set(http::field::server, "vok-app-web"); }));
  socket_.read_message_max(server_.options().max_message);
  socket_.set_option(compression());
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
    const Child child = start_form(server_.program(), dir_);
    pid_ = child.pid;
    terminal_.assign(child.master);
    handoff_.assign(child.handoff);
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
}

void Session::read_output() {
  if (!terminal_.is_open()) return;
  terminal_.async_read_some(asio::buffer(output_), [self = shared_from_this()](beast::error_code error,
                                                                               std::size_t size) {
    if (error) {
      // EIO once the form has ended and its last output is read.
      self->output_ended_ = true;
      self->finish_if_done();
      return;
    }
    self->send(std::string(self->output_.data(), size), false);
  });
}

// Named on standard error and in the log, so that whoever keeps the server
// learns that applicants are being turned away, and why.
void Session::not_started(const std::string& reason) {
  if (!dir_.empty()) Spool::remove_if_empty(dir_);
  const std::string name = dir_.empty() ? "-" : dir_.filename().string();
  std::cerr << "vok-app-web: a session from " << address_ << " could not be started: " << reason << '\n';
  try {
    server_.spool().log(start_, Clock::now(), name, address_, "not started: " + reason);
  } catch (const std::exception& problem) {
    std::cerr << "vok-app-web: " << problem.what() << '\n';
  }
  dir_.clear();
  close_socket({websocket::close_code::internal_error, "the form could not be started"});
  read_keys();
}

void Session::read_handoff() {
  handoff_.async_read_some(asio::buffer(handoff_buffer_), [self = shared_from_this()](beast::error_code error,
                                                                                     std::size_t size) {
    if (error) {
      // The end: the form has closed its end, by its exit at the latest.
      self->handoff_ended_ = true;
      self->finish_if_done();
      return;
    }
    const std::size_t room = kHandoffLimit - std::min(kHandoffLimit, self->handed_over_.size());
    self->handed_over_.append(self->handoff_buffer_.data(), std::min(size, room));
    self->read_handoff();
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
  if (terminal_.is_open()) terminal_.close();  // the form's terminal hangs up
  output_ended_ = true;
}

void Session::arm_idle() {
  idle_.expires_after(server_.options().idle);
  idle_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (error) return;
    const auto seconds = self->server_.options().idle.count();
    const std::string idle = seconds % 60 == 0 ? std::to_string(seconds / 60) + " minutes"
                                               : std::to_string(seconds) + " seconds";
    self->hang_up({websocket::close_code::policy_error, "no key for " + idle + ": the form was hung up"});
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
    try {
      server_.spool().log(start_, Clock::now(), dir_, address_, outcome);
    } catch (const std::exception& problem) {
      // The session's own file is in place all the same.
      std::cerr << "vok-app-web: " << problem.what() << '\n';
    }
    std::string note;
    const websocket::close_reason reason = ending(note);
    if (!note.empty()) send(std::move(note), true);
    close_socket(reason);
  }
  // A stopping server waits for no browser's answer to its close.
  if (program_done && (socket_done_ || server_.stopping())) {
    finished_ = true;
    server_.forget(*this);
  }
}

}  // namespace vok::web
