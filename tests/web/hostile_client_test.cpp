// vok-app-web against clients that mean it harm, each from outside on
// loopback: one address holding a thousand sockets, loops that open and drop
// sessions, a page on a rebound name, a forged X-Forwarded-For, a new one on
// each connection, one client under many spellings of its address or many
// addresses of its network. Nobody else is locked out, and the log holds
// only what it says it holds.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <thread>

#include "tests/e2e/checks.h"
#include "tests/support/temp_dir.h"
#include "tests/web/application.h"
#include "tests/web/http_get.h"
#include "tests/web/nginx_proxy.h"
#include "tests/web/web_client.h"
#include "tests/web/web_server.h"

namespace vok {

namespace {

using namespace std::chrono_literals;

// The other applicant: an address of its own on loopback.
constexpr const char* kOther = "127.0.0.2";
constexpr int kIdleSockets = 1000;

// A log line as documented: start, end, directory, "from" the address, outcome.
const std::regex kLogLine(kLogTimes + kSessionDirName + R"( from ([0-9a-f.:]+) (status \d+|signal \d+))");

// The test's own descriptors must outnumber the idle sockets it holds.
::testing::AssertionResult room_for_sockets(rlim_t count) {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_cur >= count) return ::testing::AssertionSuccess();
  if (limit.rlim_max < count) return ::testing::AssertionFailure() << "the hard limit on descriptors is too low";
  limit.rlim_cur = count;
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return ::testing::AssertionFailure() << "setrlimit failed";
  return ::testing::AssertionSuccess();
}

// Connections from 127.0.0.1 that send nothing, closed with the object.
class IdleSockets {
 public:
  // From the loopback address `from`, or else 127.0.0.1.
  IdleSockets(unsigned short port, int count, const char* from = nullptr) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    if (from) inet_pton(AF_INET, from, &source.sin_addr);
    for (int i = 0; i < count; ++i) {
      const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0) break;
      if (from && bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
        close(fd);
        break;
      }
      // The kernel completes the handshake from the listen queue, whether
      // the server accepts it or not.
      if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        break;
      }
      fds_.push_back(fd);
    }
  }
  ~IdleSockets() { close_all(); }
  IdleSockets(const IdleSockets&) = delete;
  IdleSockets& operator=(const IdleSockets&) = delete;

  std::size_t size() const { return fds_.size(); }
  int back() const { return fds_.back(); }
  void close_all() {
    for (const int fd : fds_) close(fd);
    fds_.clear();
  }

 private:
  std::vector<int> fds_;
};

std::size_t open_descriptors(pid_t pid) {
  std::error_code error;
  std::size_t count = 0;
  for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error), end;
       !error && it != end; it.increment(error))
    ++count;
  return count;
}

// A form that says a word and ends: a session that costs nothing.
class ShortForm {
 public:
  ShortForm() {
    bin_.write("form", "#!/bin/sh\nprintf 'the form'\nexit 74\n");
    std::filesystem::permissions(bin_ / "form", std::filesystem::perms::owner_all);
  }
  std::string path() const { return (bin_ / "form").string(); }

 private:
  TempDir bin_;
};

TEST(WebHostile, AThousandIdleSocketsFromOneAddressLockNobodyElseOut) {
  ASSERT_TRUE(room_for_sockets(kIdleSockets + 256));
  WebServer server;
  const std::size_t before = open_descriptors(server.pid());
  IdleSockets idle(server.port(), kIdleSockets);
  ASSERT_EQ(idle.size(), static_cast<std::size_t>(kIdleSockets));

  // The one past the cap is told why and closed, not left waiting.
  timeval patience{5, 0};
  setsockopt(idle.back(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  char answer[64] = {};
  const ssize_t got = read(idle.back(), answer, sizeof answer - 1);
  EXPECT_FALSE(got < 0 && errno == EAGAIN) << "a connection past the cap was left open";
  if (got > 0) {
    EXPECT_EQ(std::string(answer).rfind("HTTP/1.1 429 ", 0), 0u) << answer;
  }

  EXPECT_EQ(http_request(server.port(), "/", {}, kOther).status, 200u);
  WebClient applicant(server.port(), {}, {}, kOther);
  ASSERT_TRUE(applicant.opened());
  std::string file;
  ASSERT_TRUE(type_application(applicant, file));
  ASSERT_TRUE(applicant.wait_closed());
  EXPECT_EQ(applicant.close_reason(), "application received");
  EXPECT_TRUE(same_bytes(read_file(server.session_dirs().at(0) / "Vok-App.Txt"), file));
  // The server held the cap's worth of them, and the other applicant's.
  EXPECT_LE(open_descriptors(server.pid()), before + 32 + 4) << "connections held from one address";
}

TEST(WebHostile, WithEveryDescriptorTakenTheServerNeitherSpinsNorStaysShut) {
#ifdef VOK_SANITIZED
  // Their checks of a type open a pipe, and with no descriptor left they fail.
  GTEST_SKIP() << "the sanitizers need more descriptors than the limit leaves";
#endif
  ASSERT_TRUE(room_for_sockets(kIdleSockets + 256));
  WebServer server(WebServerSetup{.options = {"--connections-per-address", "100000", "--request-timeout", "2"},
                                  .max_files = 64});
  IdleSockets idle(server.port(), kIdleSockets);
  ASSERT_EQ(idle.size(), static_cast<std::size_t>(kIdleSockets));
  std::this_thread::sleep_for(300ms);
  const auto used = processor_time(server.pid());
  std::this_thread::sleep_for(1s);
  // Failing accept again and again would take the whole second.
  EXPECT_LT(processor_time(server.pid()) - used, 300ms) << "the server spins on accept";
  ASSERT_EQ(kill(server.pid(), 0), 0) << "the server died";

  idle.close_all();
  EXPECT_TRUE(eventually([&] {
    try {
      return http_request(server.port(), "/", {}, kOther).status == 200u;
    } catch (const std::exception&) {
      return false;  // shed while descriptors were still short
    }
  }));
  WebClient applicant(server.port(), {}, {}, kOther);
  ASSERT_TRUE(applicant.opened());
  EXPECT_TRUE(applicant.wait_for([&] { return applicant.outputs() > 0; }));
}

// Four loops open a session and drop it, as fast as they can, for a few
// seconds: the address starts a burst of five, then six a minute.
TEST(WebHostile, LoopsThatOpenAndDropSessionsStartOnlyAFew) {
  constexpr int kBurst = 5;
  WebServer server;
  std::atomic<int> opened = 0;
  std::atomic<int> refused = 0;
  std::atomic<int> other = 0;
  const auto stop_at = std::chrono::steady_clock::now() + 3s;
  std::vector<std::thread> loops;
  for (int i = 0; i < 4; ++i)
    loops.emplace_back([&] {
      for (int n = 0; n < 300 && std::chrono::steady_clock::now() < stop_at; ++n) {
        try {
          const Refused answer = refusal_of_session(server.port());
          if (answer == kOpened)
            ++opened;
          else if (answer == kAddressFull)
            ++refused;
          else
            ++other;
        } catch (const std::exception&) {
          ++other;
        }
      }
    });
  std::this_thread::sleep_for(1s);
  WebClient applicant(server.port(), {}, {}, kOther);
  EXPECT_TRUE(applicant.opened()) << "another address was locked out";
  EXPECT_TRUE(applicant.wait_for([&] { return applicant.outputs() > 0; }));
  for (auto& loop : loops) loop.join();
  applicant.vanish();

  EXPECT_GE(opened, 1);
  EXPECT_LE(opened, kBurst + 1) << "sessions started in 3 s";
  EXPECT_GT(refused, 0);
  EXPECT_EQ(other, 0);
  EXPECT_TRUE(eventually([&] { return server.log_lines().size() == static_cast<std::size_t>(opened + 1); }));
  EXPECT_TRUE(eventually([&] { return children_of(server.pid()).empty(); }));
}

// The bucket fills again with time: an address that waits is not shut out.
TEST(WebHostile, AnAddressThatWaitsMayStartSessionsAgain) {
  ShortForm form;
  WebServer server({"--program", form.path(), "--session-burst", "1", "--sessions-per-minute", "60"});
  EXPECT_EQ(refusal_of_session(server.port()), kOpened);
  EXPECT_EQ(refusal_of_session(server.port()), kAddressFull);
  EXPECT_EQ(refusal_of_session(server.port(), kOther), kOpened) << "each address has a bucket of its own";
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(refusal_of_session(server.port()), kOpened);
}

TEST(WebHostile, SessionsLogIsBoundedByMovingItsOlderHalfAside) {
  ShortForm form;
  WebServer server({"--program", form.path(), "--log-size", "1", "--session-burst", "100"});
  constexpr int kSessions = 30;
  for (int i = 0; i < kSessions; ++i) {
    WebClient client(server.port());
    ASSERT_TRUE(client.opened()) << i;
    // The line is in the log before the session closes.
    ASSERT_TRUE(client.wait_closed()) << i;
  }
  const auto size = [&](const char* name) { return std::filesystem::file_size(server.spool() / name); };
  EXPECT_LE(size("sessions.log"), 1024u);
  EXPECT_LE(size("sessions.log.1"), 1024u);
  std::ifstream older(server.spool() / "sessions.log.1");
  std::vector<std::string> lines;
  for (std::string line; std::getline(older, line);) lines.push_back(line);
  const std::size_t old_lines = lines.size();
  for (const std::string& line : server.log_lines()) lines.push_back(line);
  EXPECT_GT(old_lines, 0u);
  // Only whole lines, the newest kept.
  EXPECT_GE(lines.size(), 10u);
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, kLogLine)) << line;
}

// A page on a name the attacker points at 127.0.0.1 names that name as its
// Host and its origin: neither the page nor a session is served to it.
TEST(WebHostile, OnlyTheServersOwnNamesAreServed) {
  WebServer server({"--host", "apply.example.org", "--session-burst", "100"});
  const std::string port = std::to_string(server.port());
  const struct {
    std::string host;
    bool served;
  } cases[] = {
      {"127.0.0.1:" + port, true},
      {"127.0.0.1", true},
      {"localhost:" + port, true},
      {"LocalHost:" + port, true},
      {"apply.example.org", true},
      {"evil.example:" + port, false},
      {"127.0.0.1.evil.example:" + port, false},
      {"localhost.evil.example", false},
      {"apply.example.org.evil.example", false},
      {"[::1]:" + port, false},
      {"[127.0.0.1", false},
      {"", false},
  };
  for (const auto& c : cases) {
    const auto [page, session] = answers_for_host("127.0.0.1", server.port(), c.host);
    EXPECT_EQ(page.status, c.served ? 200u : 421u) << c.host;
    EXPECT_EQ(session.status, c.served ? 101u : 421u) << c.host;
    if (!c.served) {
      EXPECT_EQ(session.body, "This server does not answer for that host.\n") << c.host;
    }
  }
  // Behind a proxy the named origin is the check: the Host is the proxy's.
  WebServer proxied({"--origin", "https://apply.example.org"});
  EXPECT_EQ(http_request(proxied.port(), "/", {{"Host", "evil.example"}}).status, 200u);
  WebClient rebound(proxied.port(), "http://evil.example");
  EXPECT_EQ(refusal_of(rebound), kForeignOrigin);
}

TEST(WebHostile, AForgedXForwardedForNeverReachesTheLog) {
  ShortForm form;
  WebServer server({"--forwarded", "--program", form.path(), "--session-burst", "100"});
  // Empty `logged`: bytes no header may hold, refused before any session.
  // `earlier`: a header line the client sent before the proxy's own.
  const struct {
    std::string forwarded;
    std::string logged;
    std::string earlier = {};
  } cases[] = {
      {"198.51.100.4", "198.51.100.4", "1.2.3.4"},
      {"not an address", "127.0.0.1", "1.2.3.4"},
      {"203.0.113.9", "203.0.113.9"},
      {"10.0.0.1, 198.51.100.4", "198.51.100.4"},
      {"10.0.0.1, 10.0.0.2, 198.51.100.4", "198.51.100.4"},
      {"198.51.100.4,10.0.0.2", "10.0.0.2"},
      {"  198.51.100.4\t", "198.51.100.4"},
      {"2001:DB8:0:0::1", "2001:db8::1"},
      {"198.51.100.4 status 0", "127.0.0.1"},
      {"198.51.100.4, 1.2.3.4 status 0 x", "127.0.0.1"},
      {std::string(7000, '9'), "127.0.0.1"},
      {"\xff\xfe 1.2.3.4", "127.0.0.1"},
      {"1.2.3.4\x01\x7f", ""},
      {"unknown", "127.0.0.1"},
      {"fe80::1%lo", "127.0.0.1"},
      {"999.1.1.1", "127.0.0.1"},
      {"", "127.0.0.1"},
  };
  std::size_t sessions = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forwarded.substr(0, 40));
    Headers headers = handshake_headers(page_origin(server.port()));
    if (!c.earlier.empty()) headers.emplace_back("X-Forwarded-For", c.earlier);
    headers.emplace_back("X-Forwarded-For", c.forwarded);
    if (c.logged.empty()) {
      EXPECT_THROW(http_request(server.port(), "/session", headers), std::exception) << "not cut off";
      continue;
    }
    EXPECT_EQ(http_request(server.port(), "/session", headers).status, 101u);
    ++sessions;
    ASSERT_TRUE(eventually([&] { return server.log_lines().size() == sessions; }));
    const std::string line = server.log_lines().back();
    std::smatch fields;
    ASSERT_TRUE(std::regex_match(line, fields, kLogLine)) << line;
    EXPECT_EQ(fields[1].str(), c.logged) << line;
  }
  EXPECT_EQ(server.log_lines().size(), sessions);
}

// The client addresses of the log's lines, each line as documented.
std::multiset<std::string> logged_addresses(const WebServer& server) {
  std::multiset<std::string> logged;
  for (const std::string& line : server.log_lines()) {
    std::smatch fields;
    EXPECT_TRUE(std::regex_match(line, fields, kLogLine)) << line;
    if (fields.size() > 1) logged.insert(fields[1].str());
  }
  return logged;
}

// The sessions one client holds open, each from `from` with its own
// X-Forwarded-For; what each came to.
std::vector<Refused> hold_sessions(std::vector<std::unique_ptr<WebClient>>& held, unsigned short port,
                                   const std::string& from, const std::vector<std::string>& forwarded) {
  std::vector<Refused> answers;
  for (const std::string& header : forwarded) {
    held.push_back(std::make_unique<WebClient>(port, std::string(), std::string(), from, header));
    answers.push_back(refusal_of(*held.back()));
  }
  return answers;
}

// The header is believed from the proxy named, and from nobody else: a peer
// that sends a new one on each connection is one client, capped and logged
// as itself, while the proxy's own clients still come in.
TEST(WebHostile, OnlyATrustedProxyNamesTheClient) {
  constexpr const char* kProxy = "127.0.0.2";
  constexpr const char* kDirect = "127.0.0.3";
  {
    ShortForm form;
    WebServer server({"--trusted-proxy", kProxy, "--program", form.path(), "--session-burst", "100"});
    const struct {
      const char* from;
      const char* forwarded;
      const char* logged;
    } cases[] = {
        {kDirect, "198.51.100.4", "127.0.0.3"},
        {"127.0.0.1", "198.51.100.4", "127.0.0.1"},  // loopback is not trusted once a proxy is named
        {kProxy, "198.51.100.4", "198.51.100.4"},
        {kProxy, "::ffff:203.0.113.5", "203.0.113.5"},
        {kProxy, "not an address", "127.0.0.2"},
    };
    std::size_t sessions = 0;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.from) + " forwarding " + c.forwarded);
      WebClient client(server.port(), {}, {}, c.from, c.forwarded);
      ASSERT_TRUE(client.wait_closed());
      ++sessions;
      ASSERT_TRUE(eventually([&] { return server.log_lines().size() == sessions; }));
      std::smatch fields;
      const std::string line = server.log_lines().back();
      ASSERT_TRUE(std::regex_match(line, fields, kLogLine)) << line;
      EXPECT_EQ(fields[1].str(), c.logged);
    }
  }
  WebServer server({"--trusted-proxy", kProxy, "--per-address", "4", "--session-burst", "100",
                    "--connections-per-address", "5"});
  std::vector<std::unique_ptr<WebClient>> held;
  const std::vector<Refused> direct =
      hold_sessions(held, server.port(), kDirect, {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5"});
  EXPECT_EQ(direct, std::vector<Refused>({kOpened, kOpened, kOpened, kOpened, kAddressFull}));
  // With its four sessions and one connection more it holds its five
  // (the refused session's may be open still, until its close is done).
  const IdleSockets idle(server.port(), 1, kDirect);
  ASSERT_EQ(idle.size(), 1u);
  EXPECT_EQ(http_request(server.port(), "/", {}, kDirect).status, 429u) << "a direct peer is not capped";
  const std::vector<Refused> proxied =
      hold_sessions(held, server.port(), kProxy, {"198.51.100.1", "198.51.100.2", "198.51.100.2"});
  EXPECT_EQ(proxied, std::vector<Refused>({kOpened, kOpened, kOpened}));
  EXPECT_EQ(http_request(server.port(), "/", {}, kProxy).status, 200u) << "the proxy's connections are capped";
}

// Behind Debian's nginx set up as the manual says, whatever header a client
// sends, it is the address nginx saw: one client with a new header on each
// connection holds its share and no more, another still comes in, and a
// whole application goes through byte-exact. A client that goes round the
// proxy to the server's port is itself.
TEST(WebHostile, BehindNginxEachClientIsTheAddressNginxSaw) {
  // The origin is the page's as the browser reached it: nginx's port, which
  // nginx has once it runs; the server is started for it, then nginx.
  const unsigned short front = free_loopback_port();
  WebServer server({"--forwarded", "--origin", page_origin(front), "--per-address", "2", "--session-burst", "100"});
  const NginxProxy nginx(server.port(), front);
  std::vector<std::unique_ptr<WebClient>> held;
  EXPECT_EQ(hold_sessions(held, nginx.port(), "127.0.0.3", {"198.51.100.1", "198.51.100.2", "198.51.100.3"}),
            std::vector<Refused>({kOpened, kOpened, kAddressFull}));
  EXPECT_EQ(hold_sessions(held, nginx.port(), kOther, {"198.51.100.1"}), std::vector<Refused>({kOpened}));
  WebClient whole(nginx.port(), {}, kFirefoxOffer, "127.0.0.4", "203.0.113.7");
  ASSERT_TRUE(whole.opened());
  EXPECT_TRUE(whole.compressed());
  std::string file;
  ASSERT_TRUE(type_application(whole, file));
  ASSERT_TRUE(whole.wait_closed());
  EXPECT_EQ(whole.close_reason(), "application received");
  std::vector<std::string> files;
  for (const auto& dir : server.session_dirs())
    if (std::filesystem::exists(dir / "Vok-App.Txt")) files.push_back(read_file(dir / "Vok-App.Txt"));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(same_bytes(files[0], file));
  // Round the proxy, from an address that is no proxy's.
  WebClient around(server.port(), page_origin(front), {}, "127.0.0.5", "198.51.100.9");
  EXPECT_EQ(refusal_of(around), kOpened);
  held.clear();
  around.vanish();
  ASSERT_TRUE(eventually([&] { return server.log_lines().size() == 5; }));
  EXPECT_EQ(logged_addresses(server), std::multiset<std::string>({"127.0.0.2", "127.0.0.3", "127.0.0.3", "127.0.0.4", "127.0.0.5"}));
}

// However its address is written (the IPv4-mapped form that a server on
// an IPv6 socket sees, or that a proxy forwards), an IPv4 client is one.
TEST(WebHostile, AnIPv4ClientIsOneClientHoweverItsAddressIsWritten) {
  WebServer server({"--listen", "[::ffff:127.0.0.1]:0", "--forwarded", "--per-address", "1", "--session-burst", "100"});
  std::vector<std::unique_ptr<WebClient>> held;
  EXPECT_EQ(hold_sessions(held, server.port(), kOther, {"", ""}), std::vector<Refused>({kOpened, kAddressFull}));
  EXPECT_EQ(hold_sessions(held, server.port(), "127.0.0.1", {"203.0.113.5", "::ffff:203.0.113.5", "203.0.113.6"}),
            std::vector<Refused>({kOpened, kAddressFull, kOpened}));
  held.clear();
  ASSERT_TRUE(eventually([&] { return server.log_lines().size() == 3; }));
  EXPECT_EQ(logged_addresses(server), std::multiset<std::string>({"127.0.0.2", "203.0.113.5", "203.0.113.6"}));
}

// One IPv6 customer holds a whole network, commonly a /64: the limits count
// the network, as far as --ipv6-prefix says; the log names each address.
TEST(WebHostile, AnIPv6ClientIsCountedByItsNetwork) {
  const std::vector<std::string> addresses = {"2001:db8:1:2::1", "2001:db8:1:2:ffff:ffff:ffff:fffe",
                                              "2001:db8:1:3::1", "2001:db8:2::1"};
  const struct {
    const char* prefix;  // nullptr: the default
    std::vector<Refused> answers;
  } cases[] = {
      {nullptr, {kOpened, kAddressFull, kOpened, kOpened}},
      {"48", {kOpened, kAddressFull, kAddressFull, kOpened}},
      {"128", {kOpened, kOpened, kOpened, kOpened}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix ? c.prefix : "the default");
    std::vector<std::string> options = {"--forwarded", "--per-address", "1", "--session-burst", "100"};
    if (c.prefix) options.insert(options.end(), {"--ipv6-prefix", c.prefix});
    WebServer server(options);
    std::vector<std::unique_ptr<WebClient>> held;
    EXPECT_EQ(hold_sessions(held, server.port(), "127.0.0.1", addresses), c.answers);
  }
}

TEST(WebHostile, ForwardedOnAnOpenPortWithoutATrustedProxyIsRefusedAtStart) {
  const struct {
    std::vector<std::string> options;
    std::string said;  // empty: it starts
  } cases[] = {
      {{"--listen", "0.0.0.0:0", "--forwarded"},
       "vok-app-web: --forwarded on 0.0.0.0 believes X-Forwarded-For from any client that reaches the port: name"
       " the proxy with --trusted-proxy, or listen on a loopback address\nTry 'vok-app-web --help'.\n"},
      {{"--listen", "[::]:0", "--forwarded"},
       "vok-app-web: --forwarded on :: believes X-Forwarded-For from any client that reaches the port: name"
       " the proxy with --trusted-proxy, or listen on a loopback address\nTry 'vok-app-web --help'.\n"},
      {{"--trusted-proxy", "proxy.example"},
       "vok-app-web: --trusted-proxy: expected an IPv4 or IPv6 address, not 'proxy.example'\n"
       "Try 'vok-app-web --help'.\n"},
      {{"--ipv6-prefix", "0"},
       "vok-app-web: --ipv6-prefix: expected a number of bits from 1 to 128, not '0'\nTry 'vok-app-web --help'.\n"},
      {{"--listen", "0.0.0.0:0", "--forwarded", "--trusted-proxy", "192.0.2.1"}, ""},
      {{"--listen", "[::ffff:127.0.0.1]:0", "--forwarded"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options[1]);
    if (c.said.empty()) {
      WebServer server(c.options);
      EXPECT_EQ(server.stop(), 0);
      continue;
    }
    const WebServerEnd end = WebServer::run_to_end({c.options});
    EXPECT_EQ(end.status, 2);
    EXPECT_EQ(end.err, c.said);
    EXPECT_EQ(end.out, "");
  }
}

}  // namespace

}  // namespace vok
