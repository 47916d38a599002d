// vok-app-web as a process of the test's own, on a port the kernel chose,
// with a spool in a fresh directory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace vok {

class WebServer {
 public:
  // `options` beside --listen, --spool, --program and --page.
  explicit WebServer(std::vector<std::string> options = {});
  ~WebServer();  // stops the server if it still runs
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::filesystem::path& spool() const { return spool_.path(); }
  // The applicants' directories in the spool, sorted.
  std::vector<std::filesystem::path> session_dirs() const;
  std::vector<std::string> log_lines() const;

  // Sends SIGTERM and waits for the server to end; its exit status, or -1.
  int stop(std::chrono::milliseconds patience = std::chrono::milliseconds(15000));

 private:
  TempDir spool_;
  pid_t pid_ = -1;
  unsigned short port_ = 0;
};

// Options that let the test's one address (127.0.0.1) hold `sessions` at
// once and start them all in a row, with room for the page's requests.
std::vector<std::string> one_address_may_hold(int sessions);

// The processes whose parent is `pid`.
std::vector<pid_t> children_of(pid_t pid);
// Resident memory of a process, in KiB, from its proportional share (Pss).
long proportional_kib(pid_t pid);
// Processor time a process has used.
std::chrono::microseconds processor_time(pid_t pid);

}  // namespace vok
