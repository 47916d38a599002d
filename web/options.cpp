#include "web/options.h"

#include <getopt.h>

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace vok::web {

const char* const kUsage =
    "usage: vok-app-web [--listen HOST:PORT] [--spool DIR] [--origin URL]... [--host NAME]...\n"
    "                   [--max-sessions N] [--per-address N] [--connections-per-address N]\n"
    "                   [--session-burst N] [--sessions-per-minute N] [--min-free MIB]\n"
    "                   [--log-size KIB] [--idle SECONDS]\n"
    "                   [--request-timeout SECONDS] [--download-time SECONDS]\n"
    "                   [--max-message BYTES] [--forwarded] [--program PATH] [--page DIR]\n"
    "       vok-app-web --help | --version\n";

namespace {

std::optional<long> number(std::string_view text, long least, long most) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
    return std::nullopt;
  return value;
}

// HOST:PORT, the host of an IPv6 address in brackets.
bool listen_address(std::string_view text, Options& options) {
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) return false;
  std::string_view host = text.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const auto port = number(text.substr(colon + 1), 0, 65535);
  if (host.empty() || !port) return false;
  options.host = host;
  options.port = static_cast<unsigned short>(*port);
  return true;
}

enum Key { kListen = 256, kSpool, kOrigin, kMaxSessions, kPerAddress, kIdle, kRequestTimeout,
           kDownloadTime, kMaxMessage, kForwarded, kProgram, kPage, kHelp, kVersion, kHost,
           kConnectionsPerAddress, kSessionBurst, kSessionsPerMinute, kMinFree, kLogSize };

const option kLong[] = {
    {"listen", required_argument, nullptr, kListen},
    {"spool", required_argument, nullptr, kSpool},
    {"origin", required_argument, nullptr, kOrigin},
    {"max-sessions", required_argument, nullptr, kMaxSessions},
    {"per-address", required_argument, nullptr, kPerAddress},
    {"idle", required_argument, nullptr, kIdle},
    {"request-timeout", required_argument, nullptr, kRequestTimeout},
    {"download-time", required_argument, nullptr, kDownloadTime},
    {"max-message", required_argument, nullptr, kMaxMessage},
    {"forwarded", no_argument, nullptr, kForwarded},
    {"program", required_argument, nullptr, kProgram},
    {"page", required_argument, nullptr, kPage},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"host", required_argument, nullptr, kHost},
    {"connections-per-address", required_argument, nullptr, kConnectionsPerAddress},
    {"session-burst", required_argument, nullptr, kSessionBurst},
    {"sessions-per-minute", required_argument, nullptr, kSessionsPerMinute},
    {"min-free", required_argument, nullptr, kMinFree},
    {"log-size", required_argument, nullptr, kLogSize},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

Command parse_options(int argc, char** argv) {
  Options options;
  opterr = 0;
  optind = 1;
  constexpr long kMost = std::numeric_limits<int>::max();
  for (;;) {
    const int key = getopt_long(argc, argv, "", kLong, nullptr);
    if (key == -1) break;
    const std::string_view value = optarg ? optarg : "";
    const auto bad = [&](const char* what) {
      return UsageError{std::string("--") + kLong[key - kListen].name + ": " + what + ", not '" +
                        std::string(value) + "'"};
    };
    std::optional<long> n;
    switch (key) {
      case kListen:
        if (!listen_address(value, options)) return bad("expected HOST:PORT");
        break;
      case kSpool: options.spool = value; break;
      case kOrigin: options.origins.emplace_back(value); break;
      case kProgram: options.program = value; break;
      case kPage: options.page = value; break;
      case kForwarded: options.forwarded = true; break;
      case kMaxSessions:
        if (!(n = number(value, 1, 100000))) return bad("expected a number of sessions from 1");
        options.max_sessions = static_cast<int>(*n);
        break;
      case kPerAddress:
        if (!(n = number(value, 1, 100000))) return bad("expected a number of sessions from 1");
        options.per_address = static_cast<int>(*n);
        break;
      case kIdle:
      case kRequestTimeout:
      case kDownloadTime:
        if (!(n = number(value, 1, kMost))) return bad("expected a number of seconds from 1");
        (key == kIdle ? options.idle : key == kRequestTimeout ? options.request_timeout : options.download_time) =
            std::chrono::seconds(*n);
        break;
      case kMaxMessage:
        if (!(n = number(value, 16, 1 << 20))) return bad("expected a number of bytes from 16 to 1048576");
        options.max_message = static_cast<std::size_t>(*n);
        break;
      case kHost: options.hosts.emplace_back(value); break;
      case kConnectionsPerAddress:
        if (!(n = number(value, 1, 100000))) return bad("expected a number of connections from 1");
        options.connections_per_address = static_cast<int>(*n);
        break;
      case kSessionBurst:
      case kSessionsPerMinute:
        if (!(n = number(value, 1, 100000))) return bad("expected a number of sessions from 1");
        (key == kSessionBurst ? options.session_burst : options.sessions_per_minute) = static_cast<int>(*n);
        break;
      case kMinFree:
        if (!(n = number(value, 0, kMost))) return bad("expected a number of MiB from 0");
        options.min_free_mib = static_cast<std::uint64_t>(*n);
        break;
      case kLogSize:
        if (!(n = number(value, 1, kMost))) return bad("expected a number of KiB from 1");
        options.log_size_kib = static_cast<std::uint64_t>(*n);
        break;
      case kHelp: return Help{};
      case kVersion: return Version{};
      default:
        return UsageError{optopt ? std::string("unknown option or missing value: ") + argv[optind - 1]
                                 : std::string("unknown option: ") + argv[optind - 1]};
    }
  }
  if (optind < argc) return UsageError{std::string("unexpected argument: ") + argv[optind]};
  return options;
}

}  // namespace vok::web
