// Several vok-app-web on one spool behind Debian's HAProxy, as an operator
// runs them: applicants from many addresses, with and without stickiness,
// while an instance is added, and another stopped or killed and started
// again under them. An applicant whose server went types the application
// again, as a person would after a reload; in the end every applicant's file
// stands byte-exact in a directory of its own, every session has its one
// line in the log, and every download link works through the proxy,
// whichever server answers it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "tests/e2e/checks.h"
#include "tests/support/temp_dir.h"
#include "tests/web/application.h"
#include "tests/web/http_get.h"
#include "tests/web/web_client.h"
#include "tests/web/web_server.h"

namespace vok {

namespace {

using namespace std::chrono_literals;

constexpr int kApplicants = 200;
// Addresses the applicants come from, 127.0.0.10 on: a few share one.
constexpr int kAddresses = 16;
// As a person reloads the page a few times while the servers change.
constexpr int kAttempts = 6;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A port nobody listens on now, for a server to be started on later.
unsigned short free_port() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

// The page's status through the proxy; 0 while it does not listen yet.
unsigned page_status(unsigned short port) {
  try {
    return http_get(port, "/").status;
  } catch (const std::exception&) {
    return 0u;
  }
}

struct Balancing {
  const char* name;
  int servers;        // running from the start; one more is added midway
  const char* balance;
  bool sticky;        // each client address kept on its server
  int stop_signal;    // how the first server goes midway: SIGTERM, or SIGKILL
};

void PrintTo(const Balancing& balancing, std::ostream* out) { *out << balancing.name; }

// The proxy as docs/deploy.md sets it up: the servers checked by their
// page, WebSocket tunnels held for as long as a form may take, and a
// connection to a server that went tried again on another.
// With `limits`, the per-address limits counted once for all the servers
// in the proxy's table: four sessions at once, six started a minute.
std::string haproxy_config(unsigned short port, const std::vector<unsigned short>& servers, const Balancing& b,
                           bool limits = false) {
  std::string config =
      "global\n"
      "  maxconn 4096\n"
      "defaults\n"
      "  mode http\n"
      "  timeout connect 2s\n"
      "  timeout client 60s\n"
      "  timeout server 60s\n"
      "  timeout tunnel 1h\n"
      "  timeout check 2s\n"
      "  retries 3\n"
      "  option redispatch 1\n"
      "  option forwardfor\n"
      "frontend form\n"
      "  bind 127.0.0.1:" + std::to_string(port) + "\n";
  if (limits)
    config +=
        "  http-request track-sc0 src table per_address if { path /session }\n"
        "  http-request deny deny_status 429 if { path /session } { sc_conn_cur(0) gt 4 }\n"
        "  http-request deny deny_status 429 if { path /session } { sc_http_req_rate(0) gt 6 }\n";
  config +=
      std::string("  default_backend vok-app-web\n"
                  "backend per_address\n"
                  "  stick-table type ipv6 size 1m expire 10m store conn_cur,http_req_rate(1m)\n"
                  "backend vok-app-web\n"
                  "  balance ") + b.balance + "\n"
      "  option httpchk\n"
      "  http-check send meth GET uri / ver HTTP/1.1 hdr Host 127.0.0.1\n"
      "  http-check expect status 200\n";
  if (b.sticky) config += "  stick-table type ip size 100k expire 30m\n  stick on src\n";
  for (std::size_t i = 0; i < servers.size(); ++i)
    config += "  server s" + std::to_string(i) + " 127.0.0.1:" + std::to_string(servers[i]) +
              " check inter 200ms fall 2 rise 1\n";
  return config;
}

// HAProxy in the foreground, as a process of the test's own.
class HaProxy {
 public:
  explicit HaProxy(const std::string& config) {
    dir_.write("haproxy.cfg", config);
    const std::string file = (dir_.path() / "haproxy.cfg").string();
    const std::string log = (dir_.path() / "output").string();
    pid_ = fork();
    if (pid_ == 0) {
      const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
      dup2(out, 1);
      dup2(out, 2);
      // Debian keeps it in /usr/sbin, which a user's PATH may lack.
      execl("/usr/sbin/haproxy", "haproxy", "-db", "-f", file.c_str(), static_cast<char*>(nullptr));
      execlp("haproxy", "haproxy", "-db", "-f", file.c_str(), static_cast<char*>(nullptr));
      std::fprintf(stderr, "haproxy: %s (tools/test-packages lists it)\n", std::strerror(errno));
      _exit(127);
    }
  }
  ~HaProxy() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  HaProxy(const HaProxy&) = delete;
  HaProxy& operator=(const HaProxy&) = delete;
  std::string output() const { return read_file(dir_.path() / "output"); }

 private:
  TempDir dir_;
  pid_t pid_ = -1;
};

// What one applicant went through.
struct Applicant {
  int opened = 0;          // sessions that started a form for them
  std::string token;       // of the link to the file, once it is in
  std::string failure;     // why they never got it in
};

class WebHaProxy : public ::testing::TestWithParam<Balancing> {};

INSTANTIATE_TEST_SUITE_P(
    Balancings, WebHaProxy,
    ::testing::Values(Balancing{"TwoRoundRobinOneKilled", 2, "roundrobin", false, SIGKILL},
                      Balancing{"ThreeLeastConnStickyOneKilled", 3, "leastconn", true, SIGKILL},
                      Balancing{"FourLeastConnOneStopped", 4, "leastconn", false, SIGTERM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(WebHaProxy, ManyServersOnOneSpoolLoseNothingWhicheverStartsStopsOrDies) {
  const Balancing& b = GetParam();
  TempDir spool;
  std::vector<std::string> options = one_address_may_hold(kApplicants);
  options.insert(options.end(), {"--max-sessions", std::to_string(kApplicants), "--forwarded"});
  const auto setup = [&](unsigned short port) {
    WebServerSetup s{options, spool.path()};
    if (port != 0) s.options.insert(s.options.end(), {"--listen", "127.0.0.1:" + std::to_string(port)});
    return s;
  };
  std::vector<std::unique_ptr<WebServer>> servers;
  std::vector<unsigned short> ports;
  for (int i = 0; i < b.servers; ++i) {
    servers.push_back(std::make_unique<WebServer>(setup(0)));
    ports.push_back(servers.back()->port());
  }
  const unsigned short added_port = free_port();
  ports.push_back(added_port);
  const unsigned short port = free_port();
  HaProxy proxy(haproxy_config(port, ports, b));
  ASSERT_TRUE(eventually([&] { return page_status(port) == 200u; })) << proxy.output();

  std::vector<Applicant> applicants(kApplicants);
  std::atomic<int> in_forms = 0;
  std::string file;
  std::mutex file_lock;
  std::vector<std::thread> threads;
  for (int i = 0; i < kApplicants; ++i)
    threads.emplace_back([&, i] {
      Applicant& applicant = applicants[i];
      const std::string from = "127.0.0." + std::to_string(10 + i % kAddresses);
      for (int attempt = 0; attempt < kAttempts && applicant.token.empty(); ++attempt) {
        WebClient client(port, {}, {}, from);
        if (!client.wait_for([&] { return client.closed() || client.outputs() > 0; }) || client.outputs() == 0) {
          applicant.failure = !client.opened() ? "the handshake failed"
                              : client.closed()  ? "closed before the form: " + std::to_string(client.close_code()) +
                                                      " " + client.close_reason()
                                                 : "no form drawn in time";
          std::this_thread::sleep_for(500ms);
          continue;
        }
        ++applicant.opened;
        ++in_forms;
        std::string typed;
        // The close tells, as the page does: a server that stops as the form
        // ends may hang up its closing screen, and the file is in all the same.
        static_cast<void>(type_application(client, typed));
        if (client.wait_closed(30s) && client.close_reason() == "application received") {
          static const std::regex kNote(R"re(\{"state":"received","download":"download/([0-9a-f]{64})"\})re");
          std::smatch token;
          if (client.notes().size() == 1 && std::regex_match(client.notes()[0], token, kNote)) {
            applicant.token = token[1].str();
            const std::lock_guard lock(file_lock);
            if (!typed.empty()) file = typed;
          } else {
            applicant.failure = "received, but no link";
          }
        } else {
          applicant.failure = "closed: " + client.close_reason();
        }
      }
      if (!applicant.token.empty()) applicant.failure.clear();
    });

  // Midway: an instance added, then the first stopped or killed and
  // started again on its port, each start sweeping the spool.
  ASSERT_TRUE(eventually([&] { return in_forms >= kApplicants / 3; }, 30s));
  WebServer added(setup(added_port));
  ASSERT_TRUE(eventually([&] { return in_forms >= kApplicants * 2 / 3; }, 30s));
  const pid_t first = servers[0]->pid();
  const auto forms = children_of(first);
  if (b.stop_signal == SIGKILL) {
    servers[0]->kill_now();
    // Their terminal gone, the forms are hung up; ended by their ids if not.
    for (const pid_t form : forms)
      if (!eventually([&] { return kill(form, 0) != 0; }, 5s)) kill(form, SIGKILL);
  } else {
    EXPECT_EQ(servers[0]->stop(15000ms, SIGTERM), 0);
  }
  servers[0] = std::make_unique<WebServer>(setup(ports[0]));
  for (auto& thread : threads) thread.join();

  for (int i = 0; i < kApplicants; ++i) EXPECT_EQ(applicants[i].failure, "") << "applicant " << i;
  // Every link through the proxy, twice, so that more than one server answers.
  for (int round = 0; round < 2; ++round)
    for (const Applicant& applicant : applicants) {
      if (applicant.token.empty()) continue;
      const HttpAnswer download = http_get(port, "/download/" + applicant.token);
      EXPECT_EQ(download.status, 200u) << applicant.token;
      EXPECT_TRUE(same_bytes(download.body, file)) << applicant.token;
    }

  // The starts: the added one found every directory live and swept none;
  // the first one's new start swept exactly what its killed self left.
  EXPECT_FALSE(contains(added.error_text(), "was left")) << added.error_text();
  const std::string restarted = servers[0]->error_text();
  for (auto& server : servers) EXPECT_EQ(server->stop(), 0);
  EXPECT_EQ(added.stop(), 0);

  // Each directory holds its applicant's file and is nobody's any more.
  std::set<std::string> dirs;
  for (const auto& dir : session_dirs_in(spool.path())) {
    const std::string name = dir.filename().string();
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::regex_match(name, std::regex(kSessionDirName)));
    EXPECT_TRUE(same_bytes(read_file(dir / "Vok-App.Txt"), file));
    EXPECT_FALSE(std::filesystem::exists(dir / "owner"));
    dirs.insert(name);
  }
  EXPECT_TRUE(std::filesystem::is_empty(spool.path() / "rescue")) << "every file went to its own directory";

  // One line a session: each received file's, each hung up by the stopping
  // server, and each the killed one left, which the next start logged: the
  // empty ones it removed, and any whose form wrote its file as its server
  // died, kept (its applicant, who never heard, sent another).
  int opened = 0;
  for (const Applicant& applicant : applicants) opened += applicant.opened;
  std::ifstream log(spool.path() / "sessions.log");
  std::set<std::string> logged;
  std::size_t received = 0;
  std::size_t swept = 0;
  static const std::regex kLine(R"(\S+ \S+ (\S+) from (\S+) (.*))");
  for (std::string line; std::getline(log, line);) {
    std::smatch fields;
    ASSERT_TRUE(std::regex_match(line, fields, kLine)) << line;
    const std::string dir = fields[1].str();
    const std::string outcome = fields[3].str();
    EXPECT_TRUE(logged.insert(dir).second) << "logged twice: " << line;
    if (outcome == "status 0") {
      ++received;
      EXPECT_EQ(dirs.count(dir), 1u) << line;
    } else if (outcome == "interrupted") {
      EXPECT_EQ(fields[2].str(), "unknown") << line;
      EXPECT_EQ(b.stop_signal, SIGKILL) << "only a killed server leaves its sessions to another: " << line;
      if (dirs.count(dir) == 0) {
        ++swept;
        EXPECT_TRUE(contains(restarted, dir + " was left empty by a server that is gone")) << restarted;
      }
    } else {
      // Hung up by the stopping server: a form still starting ends by the
      // hang-up's signal itself.
      EXPECT_TRUE(outcome == "status 74" || outcome == "signal 1") << line;
      EXPECT_EQ(dirs.count(dir), 0u) << line;
    }
  }
  // Each applicant's file is in, once: a stopping server tells a form that
  // had just finished as it finished. One that dies may not have said so:
  // that file is kept as well, and its applicant, never told, typed another.
  if (b.stop_signal == SIGTERM) {
    EXPECT_EQ(received, static_cast<std::size_t>(kApplicants));
  } else {
    EXPECT_GE(received, static_cast<std::size_t>(kApplicants));
    EXPECT_LE(received, static_cast<std::size_t>(opened));
  }
  for (const std::string& dir : dirs) EXPECT_EQ(logged.count(dir), 1u) << dir << " has no line";
  EXPECT_GE(logged.size(), static_cast<std::size_t>(opened)) << "every session that started a form has its line";
  if (b.stop_signal == SIGKILL) {
    EXPECT_GT(swept, 0u) << "the killed server had sessions";
  }
}

// Through four servers, one address holds no more sessions at once and
// starts no more a minute than the proxy's table allows, counted once for
// all of them, while another address still gets in.
TEST(WebHaProxyLimits, TheProxysTableCountsAnAddressOnceForEveryServer) {
  TempDir spool;
  std::vector<std::string> options = one_address_may_hold(16);
  options.push_back("--forwarded");
  std::vector<std::unique_ptr<WebServer>> servers;
  std::vector<unsigned short> ports;
  for (int i = 0; i < 4; ++i) {
    servers.push_back(std::make_unique<WebServer>(WebServerSetup{options, spool.path()}));
    ports.push_back(servers.back()->port());
  }
  const unsigned short port = free_port();
  HaProxy proxy(haproxy_config(port, ports, Balancing{"", 4, "roundrobin", false, 0}, true));
  ASSERT_TRUE(eventually([&] { return page_status(port) == 200u; })) << proxy.output();

  std::vector<std::unique_ptr<WebClient>> held;
  int refused = 0;
  for (int i = 0; i < 6; ++i) {
    auto client = std::make_unique<WebClient>(port, std::string(), std::string(), "127.0.0.10");
    if (!client->opened()) {
      ++refused;
      continue;
    }
    EXPECT_TRUE(client->wait_for([&] { return client->outputs() > 0; })) << "session " << i;
    held.push_back(std::move(client));
  }
  EXPECT_EQ(held.size(), 4u) << "sessions at once from one address";
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(session_dirs_in(spool.path()).size(), 4u) << "a refused handshake starts no form";
  WebClient other(port, {}, {}, "127.0.0.11");
  EXPECT_TRUE(other.opened()) << "another address";

  // Six requests for a session this minute: with the four closed, a seventh
  // is over the rate all the same.
  for (auto& client : held) client->vanish();
  held.clear();
  // One log for all of them.
  ASSERT_TRUE(eventually([&] { return servers[0]->log_lines().size() == 4; }));
  EXPECT_FALSE(WebClient(port, {}, {}, "127.0.0.10").opened()) << "started too fast";
}

}  // namespace

}  // namespace vok
