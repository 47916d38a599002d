#include "web/server.h"

#include <signal.h>
#include <sys/random.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "web/http_connection.h"
#include "web/session.h"

namespace vok::web {

namespace {

// Sessions get this long to end after SIGTERM before the server goes anyway.
constexpr std::chrono::seconds kStopPatience{10};

// 128 random bits and more: 32 bytes from the kernel, in hex.
std::string random_token() {
  std::array<unsigned char, 32> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  std::string token;
  for (const unsigned char byte : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", byte);
    token += hex;
  }
  return token;
}

}  // namespace

Server::Server(asio::io_context& io, Options options, Page page, std::filesystem::path program)
    : io_(io),
      options_(std::move(options)),
      page_(std::move(page)),
      spool_(options_.spool),
      program_(std::move(program)),
      acceptor_(io),
      signals_(io, SIGTERM, SIGINT, SIGCHLD),
      stop_deadline_(io) {}

void Server::start() {
  const tcp::endpoint endpoint{asio::ip::make_address(options_.host), options_.port};
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen();
  accept();
  wait_signal();
}

void Server::accept() {
  acceptor_.async_accept([this](beast::error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || stopping_) return;
    if (!error) std::make_shared<HttpConnection>(*this, std::move(socket))->start();
    accept();
  });
}

void Server::wait_signal() {
  signals_.async_wait([this](beast::error_code error, int number) {
    if (error) return;
    if (number == SIGCHLD)
      reap();
    else
      stop();
    wait_signal();
  });
}

void Server::reap() {
  int status = 0;
  pid_t pid;
  while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
    const auto found = children_.find(pid);
    if (found == children_.end()) continue;
    const auto session = found->second.lock();
    children_.erase(found);
    if (session) session->program_ended(status);
  }
}

// Every form is hung up as a dropped line would hang it up: each ends with
// 74 and writes nothing, and every file already written stays.
void Server::stop() {
  if (stopping_) return;
  stopping_ = true;
  beast::error_code ignored;
  acceptor_.close(ignored);
  if (sessions_.empty()) return io_.stop();
  const auto sessions = sessions_;
  for (const auto& [key, session] : sessions)
    session->hang_up({beast::websocket::close_code::going_away, "the server is stopping"});
  stop_deadline_.expires_after(kStopPatience);
  stop_deadline_.async_wait([this](beast::error_code error) {
    if (error) return;
    for (const auto& [pid, session] : children_) kill(pid, SIGKILL);
    io_.stop();
  });
}

const Refusal* Server::admission(const std::string& address) const {
  if (stopping_) return &refusal_for("stopping");
  if (full()) return &refusal_for("server full");
  const auto found = per_address_.find(address);
  if (found != per_address_.end() && found->second >= options_.per_address) return &refusal_for("address full");
  return nullptr;
}

void Server::admit(const std::shared_ptr<Session>& session, const std::string& address) {
  sessions_.emplace(session.get(), session);
  ++per_address_[address];
}

void Server::child_started(pid_t pid, const std::shared_ptr<Session>& session) { children_[pid] = session; }

void Server::forget(Session& session, const std::string& address) {
  sessions_.erase(&session);
  const auto found = per_address_.find(address);
  if (found != per_address_.end() && --found->second <= 0) per_address_.erase(found);
  if (stopping_ && sessions_.empty()) {
    // Time for the last close frames to go out.
    stop_deadline_.expires_after(std::chrono::milliseconds(200));
    stop_deadline_.async_wait([this](beast::error_code) { io_.stop(); });
  }
}

std::string Server::offer_download(const std::filesystem::path& file) {
  const std::string token = random_token();
  downloads_[token] = {file, std::chrono::steady_clock::now() + options_.download_time};
  return token;
}

std::filesystem::path Server::download(const std::string& token) {
  const auto now = std::chrono::steady_clock::now();
  std::erase_if(downloads_, [now](const auto& entry) { return entry.second.expires <= now; });
  const auto found = downloads_.find(token);
  return found == downloads_.end() ? std::filesystem::path() : found->second.file;
}

}  // namespace vok::web
