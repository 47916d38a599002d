// What vok-app-web is told on its command line, with the defaults that are
// safe on a machine behind a reverse proxy.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace vok::web {

struct Options {
  std::string host = "127.0.0.1";
  unsigned short port = 8437;
  std::filesystem::path spool = "/var/lib/vok-app-web";
  std::filesystem::path program = "vok-app";
  std::filesystem::path page;  // empty: the installed page, beside the program
  std::vector<std::string> origins;  // empty: the origin of the Host the page was asked from
  bool forwarded = false;            // the client's address from X-Forwarded-For
  int max_sessions = 32;
  int per_address = 4;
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
extern const char* const kUsage;

}  // namespace vok::web
