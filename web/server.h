// The server: the page, the downloads and the WebSocket sessions, their
// limits, and a stop that hangs every session up and keeps every file.
#pragma once

#include <sys/types.h>

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "web/limits.h"
#include "web/options.h"
#include "web/page.h"
#include "web/refusal.h"
#include "web/spool.h"

namespace vok::web {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

class Session;

class Server {
 public:
  Server(asio::io_context& io, Options options, Page page, std::filesystem::path program);

  // Checks that the spool can take sessions (throws, saying why, if not),
  // sweeps up what a killed server left there, then listens and handles
  // SIGTERM, SIGINT, SIGHUP and SIGCHLD until stopped.
  void start();
  tcp::endpoint endpoint() const { return acceptor_.local_endpoint(); }

  const Options& options() const { return options_; }
  const Page& page() const { return page_; }
  const Spool& spool() const { return spool_; }
  const std::filesystem::path& program() const { return program_; }
  asio::io_context& io() { return io_; }

  // Why a session from the client counted as `key` may not open now; null
  // when it may, and then it counts against the key's rate of starts.
  const Refusal* admission(const std::string& key);
  bool stopping() const { return stopping_; }
  bool full() const { return static_cast<int>(sessions_.size()) >= options_.max_sessions; }
  void admit(const std::shared_ptr<Session>& session, const std::string& key);
  // A place for one more HTTP connection from the peer `address`, or none.
  AddressCounts::Slot connection_slot(const std::string& address);
  // Whether `peer` is a proxy whose X-Forwarded-For is believed.
  bool trusted_proxy(const asio::ip::address& peer) const;
  // What the per-address limits count for `address`.
  std::string limit_key(const asio::ip::address& address) const;
  // Whether the Host a request names is one this server answers to.
  bool serves_host(std::string_view host, const asio::ip::address& local) const;
  void child_started(pid_t pid, const std::shared_ptr<Session>& session);
  // The session has ended on every side.
  void forget(Session& session);

  // An address for the applicant's own file in the spool, valid for the
  // download time on every server that shares the spool.
  std::string offer_download(const std::filesystem::path& file);
  // The same for a file that only this server's memory holds.
  std::string offer_download_of(std::string bytes);
  // The bytes behind `token`, or nothing once it has expired or never was.
  std::optional<std::string> download(const std::string& token);

 private:
  void prepare_rescue();
  void accept();
  void accepted(tcp::socket socket);
  void shed_connection();
  void wait_signal();
  void reap();
  void stop();

  asio::io_context& io_;
  Options options_;
  Page page_;
  Spool spool_;
  std::filesystem::path program_;
  std::vector<asio::ip::address> trusted_proxies_;
  tcp::acceptor acceptor_;
  asio::signal_set signals_;
  asio::steady_timer stop_deadline_;
  asio::steady_timer accept_pause_;
  // Held open so that, with every other descriptor taken, one connection
  // can still be accepted and closed at once instead of waiting in the queue
  // while accept fails again and again.
  int reserve_fd_ = -1;
  bool stopping_ = false;
  struct Admitted {
    std::shared_ptr<Session> session;
    AddressCounts::Slot slot;
  };
  std::map<Session*, Admitted> sessions_;
  std::map<pid_t, std::weak_ptr<Session>> children_;
  std::shared_ptr<AddressCounts> sessions_by_address_ = std::make_shared<AddressCounts>();
  std::shared_ptr<AddressCounts> connections_by_address_ = std::make_shared<AddressCounts>();
  StartRate start_rate_;
  std::optional<std::string> spool_low_;  // why, while new sessions are refused for it
  struct Download {
    std::filesystem::path file;  // empty: `bytes` are the file
    std::string bytes;
    std::chrono::steady_clock::time_point expires;
  };
  // The offers the spool could not keep.
  std::map<std::string, Download> downloads_;
  Clock::time_point next_forget_{};
};

}  // namespace vok::web
