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
#include <string>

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

  // Listens and handles SIGTERM, SIGINT and SIGCHLD until stopped.
  void start();
  tcp::endpoint endpoint() const { return acceptor_.local_endpoint(); }

  const Options& options() const { return options_; }
  const Page& page() const { return page_; }
  const Spool& spool() const { return spool_; }
  const std::filesystem::path& program() const { return program_; }
  asio::io_context& io() { return io_; }

  // Why a session from `address` may not open now; null when it may.
  const Refusal* admission(const std::string& address) const;
  bool stopping() const { return stopping_; }
  bool full() const { return static_cast<int>(sessions_.size()) >= options_.max_sessions; }
  void admit(const std::shared_ptr<Session>& session, const std::string& address);
  void child_started(pid_t pid, const std::shared_ptr<Session>& session);
  // The session has ended on every side.
  void forget(Session& session, const std::string& address);

  // An address for the applicant's own file, valid for the download time.
  std::string offer_download(const std::filesystem::path& file);
  // The file behind `token`, or empty once it has expired or never was.
  std::filesystem::path download(const std::string& token);

 private:
  void accept();
  void wait_signal();
  void reap();
  void stop();

  asio::io_context& io_;
  Options options_;
  Page page_;
  Spool spool_;
  std::filesystem::path program_;
  tcp::acceptor acceptor_;
  asio::signal_set signals_;
  asio::steady_timer stop_deadline_;
  bool stopping_ = false;
  std::map<Session*, std::shared_ptr<Session>> sessions_;
  std::map<pid_t, std::weak_ptr<Session>> children_;
  std::map<std::string, int> per_address_;
  struct Download {
    std::filesystem::path file;
    std::chrono::steady_clock::time_point expires;
  };
  std::map<std::string, Download> downloads_;
};

}  // namespace vok::web
