#include "web/options.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "command_line/escaped_name.h"
#include "web/address.h"

namespace vok::web {

namespace {

constexpr const char* kSynopsis =
    "Usage: vok-app-web [--listen HOST:PORT] [--spool DIR] [--origin URL]... [--host NAME]...\n"
    "                   [--max-sessions N] [--per-address N] [--connections-per-address N]\n"
    "                   [--session-burst N] [--sessions-per-minute N] [--min-free MIB]\n"
    "                   [--log-size KIB] [--idle SECONDS]\n"
    "                   [--request-timeout SECONDS] [--download-time SECONDS]\n"
    "                   [--max-message BYTES] [--session-time SECONDS] [--forwarded]\n"
    "                   [--trusted-proxy ADDRESS]... [--ipv6-prefix BITS]\n"
    "                   [--program PATH] [--page DIR]\n"
    "       vok-app-web --help | --version\n";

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

bool loopback(const std::string& host) {
  boost::system::error_code error;
  const auto address = boost::asio::ip::make_address(host, error);
  return !error && plain_address(address).is_loopback();
}

enum Key { kListen, kSpool, kOrigin, kMaxSessions, kPerAddress, kIdle, kRequestTimeout,
           kDownloadTime, kMaxMessage, kForwarded, kProgram, kPage, kHost, kConnectionsPerAddress,
           kSessionBurst, kSessionsPerMinute, kMinFree, kLogSize, kTrustedProxy, kIpv6Prefix, kSessionTime };

// Each row stands at the place its key names.
constexpr Option kOptions[] = {
    {"--listen", "HOST:PORT", "where to listen (127.0.0.1:8437)", kListen},
    {"--spool", "DIR", "the applicants' directories and sessions.log (/var/lib/vok-app-web)", kSpool},
    {"--origin", "URL", "the page's public origin behind a proxy, such as https://apply.example.org (may be repeated)", kOrigin},
    {"--max-sessions", "N", "sessions at once (from the memory and descriptors the server has, at least 32)", kMaxSessions},
    {"--per-address", "N", "sessions at once from one address (4)", kPerAddress},
    {"--idle", "SECONDS", "no key for this long hangs a session up (1800)", kIdle},
    {"--request-timeout", "SECONDS", "time for a whole HTTP request (10)", kRequestTimeout},
    {"--download-time", "SECONDS", "how long an applicant may download the file (3600)", kDownloadTime},
    {"--max-message", "BYTES", "largest WebSocket message or frame (4096)", kMaxMessage},
    {"--forwarded", "", "the client's address from X-Forwarded-For, when a trusted proxy sends it", kForwarded},
    {"--program", "PATH", "the form's program (vok-app on PATH)", kProgram},
    {"--page", "DIR", "the page's files (" VOK_WEB_PAGE_FROM_PROGRAM " from the program's directory)", kPage},
    {"--host", "NAME", "a name the server answers to besides its address and localhost, when no --origin is given (may be repeated)", kHost},
    {"--connections-per-address", "N", "HTTP connections open at once from one address (32)", kConnectionsPerAddress},
    {"--session-burst", "N", "sessions one address may start in a row (5)", kSessionBurst},
    {"--sessions-per-minute", "N", "and then a minute, from one address (6)", kSessionsPerMinute},
    {"--min-free", "MIB", "new sessions are refused while the spool has less free space (32)", kMinFree},
    {"--log-size", "KIB", "sessions.log becomes sessions.log.1 at this size (8192)", kLogSize},
    {"--trusted-proxy", "ADDRESS", "a proxy whose X-Forwarded-For is believed (127.0.0.1 and ::1; may be repeated)", kTrustedProxy},
    {"--ipv6-prefix", "BITS", "an IPv6 client is counted by this many leading bits of its address (64)", kIpv6Prefix},
    {"--session-time", "SECONDS", "a form open this long is hung up, keys or not (3600)", kSessionTime},
};

// A usage error names its option as kOptions[key].
static_assert([] {
  for (std::size_t i = 0; i < std::size(kOptions); ++i)
    if (kOptions[i].id != static_cast<int>(i)) return false;
  return true;
}());

}  // namespace

Command parse_options(int argc, char** argv) {
  const Arguments said = parse_arguments(kOptions, {argv + 1, argv + argc}, false);
  if (!said.mistake.empty()) return UsageError{said.mistake};
  if (said.help) return Help{};
  if (said.version) return Version{};
  Options options;
  constexpr long kMost = std::numeric_limits<int>::max();
  for (const GivenOption& given : said.options) {
    const int key = given.id;
    const std::string_view value = given.value;
    const auto bad = [&](const char* what) {
      return UsageError{std::string(kOptions[key].name) + ": " + what + ", not '" + escaped_name(value) + "'"};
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
      case kSessionTime:
        if (!(n = number(value, 1, kMost))) return bad("expected a number of seconds from 1");
        (key == kIdle              ? options.idle
         : key == kRequestTimeout ? options.request_timeout
         : key == kDownloadTime   ? options.download_time
                                  : options.session_time) = std::chrono::seconds(*n);
        break;
      case kTrustedProxy: {
        boost::system::error_code error;
        const auto address = boost::asio::ip::make_address(std::string(value), error);
        if (error) return bad("expected an IPv4 or IPv6 address");
        options.trusted_proxies.push_back(plain_address(address).to_string());
        options.forwarded = true;
        break;
      }
      case kIpv6Prefix:
        if (!(n = number(value, 1, 128))) return bad("expected a number of bits from 1 to 128");
        options.ipv6_prefix = static_cast<int>(*n);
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
    }
  }
  if (options.forwarded && options.trusted_proxies.empty()) {
    // Anyone who reaches a port open beyond this machine could name any
    // address of their choice, and take every place under invented ones.
    if (!loopback(options.host))
      return UsageError{"--forwarded on " + escaped_name(options.host) +
                        " believes X-Forwarded-For from any client that reaches the port: name the proxy with"
                        " --trusted-proxy, or listen on a loopback address"};
    options.trusted_proxies = {"127.0.0.1", "::1"};
  }
  return options;
}

std::string usage() {
  return std::string(kSynopsis) +
         "\n"
         "Serves the VoK application form to browsers: the page at /, one form in a\n"
         "terminal of its own for each WebSocket at /session, every finished\n"
         "Vok-App.Txt in a directory of its own under the spool.\n\n" +
         option_lines(kOptions);
}

}  // namespace vok::web
