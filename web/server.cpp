#include "web/server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "web/address.h"
#include "web/http_connection.h"
#include "web/session.h"

namespace vok::web {

namespace {

// Sessions get this long to end after SIGTERM before the server goes anyway.
constexpr std::chrono::seconds kStopPatience{10};
// With no descriptor left, accept waits this long before it tries again, and
// sheds at most this many waiting connections meanwhile.
constexpr std::chrono::milliseconds kAcceptPause{50};
constexpr int kShedAtOnce = 16;
// How often a server clears the spool of downloads that have expired.
constexpr std::chrono::minutes kForgetEvery{1};

// 128 random bits and more: 32 bytes from the kernel, in hex.
std::string random_token() {
  std::array<unsigned char, 32> bytes{};
  std::size_t got = 0;
  // getrandom may give fewer bytes than asked or be interrupted by a signal; got moves only by
  // what arrived, so no byte is left at its initial zero.
  while (got < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  std::string token;
  for (const unsigned char byte : bytes) {
    char hex[3];
    // Two digits even for small bytes: 10 becomes "0a", so a token is always 64 characters long.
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
      spool_(options_.spool, options_.log_size_kib * 1024),
      program_(std::move(program)),
      acceptor_(io),
      signals_(io, SIGTERM, SIGINT, SIGHUP),
      stop_deadline_(io),
      accept_pause_(io),
      start_rate_(options_.session_burst, options_.sessions_per_minute) {
  for (const std::string& proxy : options_.trusted_proxies)
    trusted_proxies_.push_back(plain_address(asio::ip::make_address(proxy)));
  signals_.add(SIGCHLD);
}

void Server::start() {
  // A server that could take no application says so now, not to each applicant.
  spool_.check_sessions_possible();
  try {
    const Sweep sweep = spool_.sweep_interrupted();
    for (const std::string& name : sweep.swept)
      std::cerr << "vok-app-web: " << (spool_.root() / name).string()
                << " was left empty by a server that is gone; logged as interrupted and removed\n";
    for (const std::string& name : sweep.kept)
      std::cerr << "vok-app-web: " << (spool_.root() / name).string()
                << " was left by a session that did not finish; it is kept as it is\n";
  } catch (const std::exception& problem) {
    std::cerr << "vok-app-web: " << problem.what() << "; what a killed server left stays for the next start\n";
  }
  prepare_rescue();
  reserve_fd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const tcp::endpoint endpoint{asio::ip::make_address(options_.host), options_.port};
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen();
  acceptor_.native_non_blocking(true);
  accept();
  wait_signal();
}

// Whatever a form kept in the rescue folder is named, run after run, until
// the group has taken it.
void Server::prepare_rescue() {
  for (const std::string& name : spool_.prepare_rescue())
    std::cerr << "vok-app-web: " << (spool_.rescue_dir() / name).string()
              << " holds an application that a form could neither write in its session's directory nor pass to"
                 " the server; it stays there until it is taken\n";
}

void Server::accept() {
  acceptor_.async_accept([this](beast::error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || stopping_) return;
    if (!error) {
      accepted(std::move(socket));
    } else if (error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
               error == asio::error::no_memory || error.value() == ENFILE) {
      // Trying again at once would fail at once, for ever: shed what waits,
      // pause, then go on.
      shed_connection();
      accept_pause_.expires_after(kAcceptPause);
      accept_pause_.async_wait([this](beast::error_code pause_error) {
        if (!pause_error && !stopping_) accept();
      });
      return;
    }
    accept();
  });
}

void Server::accepted(tcp::socket socket) {
  beast::error_code error;
  const auto peer = socket.remote_endpoint(error);
  // Behind a proxy every connection is the proxy's: it is not capped. Any
  // other peer is, whatever it says it forwards.
  AddressCounts::Slot slot;
  if (error || !trusted_proxy(peer.address())) {
    slot = connection_slot(error ? "unknown" : limit_key(peer.address()));
    if (!slot) return refuse_connection(socket);
  }
  std::make_shared<HttpConnection>(*this, std::move(socket), std::move(slot))->start();
}

void Server::shed_connection() {
  if (reserve_fd_ >= 0) ::close(reserve_fd_);
  for (int i = 0; i < kShedAtOnce; ++i) {
    const int fd = ::accept4(acceptor_.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) break;
    ::close(fd);
  }
  reserve_fd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

AddressCounts::Slot Server::connection_slot(const std::string& address) {
  return AddressCounts::take(connections_by_address_, address, options_.connections_per_address);
}

bool Server::trusted_proxy(const asio::ip::address& peer) const {
  if (!options_.forwarded) return false;
  const auto plain = plain_address(peer);
  return std::find(trusted_proxies_.begin(), trusted_proxies_.end(), plain) != trusted_proxies_.end();
}

std::string Server::limit_key(const asio::ip::address& address) const {
  return web::limit_key(address, options_.ipv6_prefix);
}

// Without --origin the page's origin is taken from the Host it names, so
// the Host must be one of ours: a page on a name the attacker rebound to
// this address names the attacker's name.
bool Server::serves_host(std::string_view host, const asio::ip::address& local) const {
  std::string_view name = host;
  if (name.starts_with('[')) {
    const auto close = name.find(']');
    if (close == std::string_view::npos) return false;
    name = name.substr(1, close - 1);
  } else if (const auto colon = name.find(':'); colon != std::string_view::npos) {
    name = name.substr(0, colon);
  }
  if (name.empty()) return false;
  const auto same = [&](std::string_view other) { return beast::iequals(name, other); };
  if (same("localhost") || same(options_.host)) return true;
  for (const std::string& allowed : options_.hosts)
    if (same(allowed)) return true;
  // An IPv4 client of a server on an IPv6 socket reaches a mapped address.
  beast::error_code error;
  const auto address = asio::ip::make_address(std::string(name), error);
  return !error && (plain_address(address) == plain_address(local) ||
                    address == asio::ip::make_address(options_.host, error));
}

void Server::wait_signal() {
  signals_.async_wait([this](beast::error_code error, int number) {
    if (error) return;
    if (number == SIGCHLD)
      reap();
    else
      stop();
    // Still waits after stop(): sessions need SIGCHLD reaped before they can be forgotten.
    wait_signal();
  });
}

void Server::reap() {
  int status = 0;
  pid_t pid;
  // Children ending close together may raise a single SIGCHLD, so this collects until none is
  // left.
  while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
    const auto found = children_.find(pid);
    if (found == children_.end()) continue;
    const auto session = found->second.lock();
    // Once reaped, the pid may be reused; erasing it keeps the SIGKILL in stop() from hitting an
    // unrelated process.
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
  std::vector<std::shared_ptr<Session>> sessions;
  for (const auto& [key, admitted] : sessions_) sessions.push_back(admitted.session);
  for (const auto& session : sessions)
    session->hang_up({beast::websocket::close_code::going_away, "the server is stopping"});
  stop_deadline_.expires_after(kStopPatience);
  stop_deadline_.async_wait([this](beast::error_code error) {
    if (error) return;
    for (const auto& [pid, session] : children_) kill(pid, SIGKILL);
    io_.stop();
  });
}

const Refusal* Server::admission(const std::string& key) {
  if (stopping_) return &refusal_for("stopping");
  if (full()) return &refusal_for("server full");
  if (sessions_by_address_->count(key) >= options_.per_address) return &refusal_for("address full");
  auto low = spool_.short_of_space(options_.min_free_mib << 20);
  if (low.has_value() != spool_low_.has_value()) {
    // Said when it begins and when it ends, not for each refusal.
    if (low)
      std::cerr << "vok-app-web: the spool " << spool_.root().string() << " is short of space (" << *low
                << "): new sessions are refused\n";
    else
      std::cerr << "vok-app-web: the spool " << spool_.root().string() << " has room again: new sessions are taken\n";
  }
  spool_low_ = std::move(low);
  if (spool_low_) return &refusal_for("spool low");
  // Last, so that a refusal for any other reason costs no start.
  if (!start_rate_.take(key, std::chrono::steady_clock::now())) return &refusal_for("starting too fast");
  return nullptr;
}

void Server::admit(const std::shared_ptr<Session>& session, const std::string& key) {
  sessions_.emplace(session.get(), Admitted{session, AddressCounts::take(sessions_by_address_, key, options_.per_address)});
}

void Server::child_started(pid_t pid, const std::shared_ptr<Session>& session) { children_[pid] = session; }

void Server::forget(Session& session) {
  sessions_.erase(&session);
  if (stopping_ && sessions_.empty()) {
    // Time for the last close frames to go out.
    stop_deadline_.expires_after(std::chrono::milliseconds(200));
    stop_deadline_.async_wait([this](beast::error_code) { io_.stop(); });
  }
}

std::string Server::offer_download(const std::filesystem::path& file) {
  const std::string token = random_token();
  const auto now = Clock::now();
  // Old offers go now and then, whichever server made them.
  if (now >= next_forget_) {
    spool_.forget_expired(now);
    next_forget_ = now + kForgetEvery;
  }
  // In the spool, for every server that shares it; in memory when the
  // spool cannot take even that.
  if (!spool_.offer(token, file, now + options_.download_time))
    downloads_[token] = {file, {}, std::chrono::steady_clock::now() + options_.download_time};
  return token;
}

std::string Server::offer_download_of(std::string bytes) {
  const std::string token = random_token();
  downloads_[token] = {{}, std::move(bytes), std::chrono::steady_clock::now() + options_.download_time};
  return token;
}

std::optional<std::string> Server::download(const std::string& token) {
  const auto now = std::chrono::steady_clock::now();
  std::erase_if(downloads_, [now](const auto& entry) { return entry.second.expires <= now; });
  std::filesystem::path file;
  if (const auto found = downloads_.find(token); found != downloads_.end()) {
    if (found->second.file.empty()) return found->second.bytes;
    file = found->second.file;
  } else if (const auto offered = spool_.offered(token, Clock::now())) {
    file = *offered;
  } else {
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vok::web
