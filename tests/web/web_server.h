// vok-app-web as a process of the test's own, on a port the kernel chose,
// with a spool in a fresh directory.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace vok {

// A session directory's name, and the two times that open a log line, as
// patterns.
inline const std::string kSessionDirName = R"(\d{8}-\d{6}-[A-Za-z0-9]{6})";
inline const std::string kLogTimes = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ )";

// How a server is started beside its usual words.
struct WebServerSetup {
  std::vector<std::string> options{};  // beside --listen, --spool, --program and --page
  std::filesystem::path spool{};     // empty: a fresh directory of its own
  rlim_t max_files = 0;              // its RLIMIT_NOFILE; 0: the test's own
  uid_t user = 0;                    // run as this user and group (a test run as root); 0: as the test
  gid_t group = 0;
};

// A server run to its end, as one that refuses to start is.
struct WebServerEnd {
  int status = -1;  // its exit status; -1 when it had to be killed
  std::string out;
  std::string err;
};

class WebServer {
 public:
  explicit WebServer(std::vector<std::string> options = {}) : WebServer(WebServerSetup{std::move(options)}) {}
  explicit WebServer(WebServerSetup setup);
  ~WebServer();  // stops the server if it still runs
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Starts the server and waits (a few seconds at most) for it to end by itself.
  static WebServerEnd run_to_end(WebServerSetup setup);

  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::filesystem::path& spool() const { return spool_path_; }
  // The applicants' directories in the spool, sorted (not the rescue folder).
  std::vector<std::filesystem::path> session_dirs() const;
  std::vector<std::string> log_lines() const;
  // The start's word on how many sessions it takes at once.
  const std::string& sessions_line() const { return sessions_line_; }
  // What the server has said on standard error so far.
  std::string error_text() const;

  // Sends `signal` and waits for the server to end; its exit status, or -1.
  int stop(std::chrono::milliseconds patience = std::chrono::milliseconds(15000), int signal = SIGTERM);
  // Kills it with SIGKILL, as the kernel or an operator may, and reaps it.
  void kill_now();

 private:
  struct NotStarted {};
  WebServer(NotStarted, const WebServerSetup& setup);
  pid_t spawn(const WebServerSetup& setup, int out);

  TempDir own_spool_;
  TempDir output_;  // the server's standard error
  std::filesystem::path spool_path_;
  pid_t pid_ = -1;
  unsigned short port_ = 0;
  std::string sessions_line_;
};

// Options that let the test's one address (127.0.0.1) hold `sessions` at
// once and start them all in a row, with room for the page's requests.
std::vector<std::string> one_address_may_hold(int sessions);

// The applicants' directories in `spool` (every directory but its
// downloads and rescue folders), sorted.
std::vector<std::filesystem::path> session_dirs_in(const std::filesystem::path& spool);

// Until `done` holds, for a few seconds at most.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds patience = std::chrono::seconds(10));
// A file's bytes; empty if it cannot be read.
std::string read_file(const std::filesystem::path& file);

// The processes whose parent is `pid`.
std::vector<pid_t> children_of(pid_t pid);
// Resident memory of a process, in KiB, from its proportional share (Pss).
long proportional_kib(pid_t pid);
// Processor time a process has used.
std::chrono::microseconds processor_time(pid_t pid);

}  // namespace vok
