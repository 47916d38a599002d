// What vok-app-web is told on its command line, with the defaults that are
// safe on a machine behind a reverse proxy.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "command_line/command_line.h"

namespace vok::web {

struct Options {
  std::string host = "127.0.0.1";
  unsigned short port = 8437;
  std::filesystem::path spool = "/var/lib/vok-app-web";
  std::filesystem::path program = "vok-app";
  std::filesystem::path page;  // empty: the installed page, beside the program
  std::vector<std::string> origins;  // empty: the origin of the Host the page was asked from
  std::vector<std::string> hosts;    // names served besides the listen address and localhost
  bool forwarded = false;            // the client's address from X-Forwarded-For
  // The peers whose X-Forwarded-For is believed: with --forwarded and none
  // named, the loopback proxy's.
  std::vector<std::string> trusted_proxies;
  // Per-address limits count an IPv6 client by this many leading bits.
  int ipv6_prefix = 64;
  int max_sessions = 0;  // 0: worked out at start from the machine's memory
  std::chrono::seconds session_time{60 * 60};  // a form open this long is hung up
  int per_address = 4;
  // HTTP connections open at once from one peer (the proxy's own are not counted).
  int connections_per_address = 32;
  // Sessions started from one address: a burst, then this many a minute.
  int session_burst = 5;
  int sessions_per_minute = 6;
  // New sessions are refused while the spool has less free space than this.
  std::uint64_t min_free_mib = 32;
  // sessions.log is moved to sessions.log.1 once it would pass this size.
  std::uint64_t log_size_kib = 8192;
  std::chrono::seconds idle{30 * 60};
  std::chrono::seconds request_timeout{10};
  std::chrono::seconds download_time{60 * 60};
  std::size_t max_message = 4096;  // bytes of one WebSocket message, and so of one frame
};

struct Help {};
struct Version {};
struct UsageError {
  std::string message;
};

using Command = std::variant<Options, Help, Version, UsageError>;

Command parse_options(int argc, char** argv);
// What --help prints.
std::string usage();

}  // namespace vok::web
