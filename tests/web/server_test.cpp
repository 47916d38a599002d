// vok-app-web as a process, driven by WebSocket clients of the same library:
// whole applications land byte-exact in the spool, each limit gives its
// answer and loses nothing, and a session that ends any way leaves no
// process and no empty directory behind.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <thread>

#include "tests/web/application.h"
#include "tests/e2e/checks.h"
#include "tests/web/http_get.h"
#include "tests/web/web_client.h"
#include "tests/web/web_server.h"

namespace vok {

namespace {

using namespace std::chrono_literals;

// The form has drawn something: the session runs.
bool runs(WebClient& client) {
  return client.wait_for([&] { return client.outputs() > 0; });
}

// A session whose form was hung up leaves no process, no directory and one
// line in the log that says 74.
void expect_hung_up_cleanly(const WebServer& server, std::size_t sessions) {
  EXPECT_TRUE(eventually([&] { return children_of(server.pid()).empty(); })) << "a form still runs";
  EXPECT_TRUE(eventually([&] { return server.log_lines().size() == sessions; }));
  EXPECT_TRUE(server.session_dirs().empty()) << "an empty directory stayed";
  for (const std::string& line : server.log_lines()) EXPECT_NE(line.find(" status 74"), std::string::npos) << line;
}

// What a browser offers for compression, and whether the server takes it:
// every offer is taken, whether it lets the server choose the window for the
// browser's keys or not.
struct Offer {
  const char* name;
  const char* extensions;
  bool compressed;
};

constexpr Offer kOffers[] = {
    {"Plain", "", false},
    {"Chromium", kChromiumOffer, true},
    {"Firefox", kFirefoxOffer, true},
    {"NoClientContextTakeover", "permessage-deflate; client_no_context_takeover", true},
    {"SmallServerWindow", "permessage-deflate; client_max_window_bits; server_max_window_bits=9", true},
    {"NoContextTakeover", "permessage-deflate; client_max_window_bits; server_no_context_takeover", true},
};

void PrintTo(const Offer& offer, std::ostream* out) { *out << offer.name; }

class WebServerOffer : public ::testing::TestWithParam<Offer> {};

INSTANTIATE_TEST_SUITE_P(Offers, WebServerOffer, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WebServerOffer, AWholeApplicationLandsByteExactInTheSpoolAndIsOfferedForDownload) {
  WebServer server;
  WebClient client(server.port(), {}, GetParam().extensions);
  ASSERT_TRUE(client.opened());
  EXPECT_EQ(client.compressed(), GetParam().compressed);
  std::string file;
  ASSERT_TRUE(type_application(client, file));
  ASSERT_TRUE(client.wait_closed());
  EXPECT_EQ(client.close_code(), 1000u);
  EXPECT_EQ(client.close_reason(), "application received");

  const auto dirs = server.session_dirs();
  ASSERT_EQ(dirs.size(), 1u);
  EXPECT_TRUE(std::regex_match(dirs[0].filename().string(), std::regex(kSessionDirName)))
      << dirs[0];
  EXPECT_TRUE(same_bytes(read_file(dirs[0] / "Vok-App.Txt"), file));

  ASSERT_EQ(client.notes().size(), 1u);
  const std::regex note(R"re(\{"state":"received","download":"download/([0-9a-f]{64})"\})re");
  std::smatch token;
  ASSERT_TRUE(std::regex_match(client.notes()[0], token, note)) << client.notes()[0];
  const HttpAnswer download = http_get(server.port(), "/download/" + token[1].str());
  EXPECT_EQ(download.status, 200u);
  EXPECT_TRUE(same_bytes(download.body, file));
  // Saved under the file's own name, never kept by a cache on the way.
  EXPECT_EQ(download.content_type, "application/octet-stream");
  EXPECT_EQ(download.field("Content-Disposition"), "attachment; filename=\"Vok-App.Txt\"");
  EXPECT_EQ(download.field("Cache-Control"), "no-store");
  // No other file, and no token but the one given.
  std::string wrong = token[1].str();
  wrong.back() = wrong.back() == '0' ? '1' : '0';
  EXPECT_EQ(http_get(server.port(), "/download/" + wrong).status, 404u);
  EXPECT_EQ(http_get(server.port(), "/download/../sessions.log").status, 404u);
  EXPECT_EQ(http_get(server.port(), "/sessions.log").status, 404u);

  ASSERT_TRUE(eventually([&] { return server.log_lines().size() == 1; }));
  const std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ )" +
                        dirs[0].filename().string() + R"( from 127\.0\.0\.1 status 0)");
  EXPECT_TRUE(std::regex_match(server.log_lines()[0], line)) << server.log_lines()[0];
  EXPECT_TRUE(children_of(server.pid()).empty());
}

// As the README runs it from a clone: the program and the page named from
// where the server starts, while each form runs in a directory of its own.
TEST(WebServer, AProgramAndPageNamedRelativelyAreFoundFromEachSession) {
  const auto here = std::filesystem::current_path();
  WebServer server({"--program", std::filesystem::relative(VOK_APP_PATH, here).string(), "--page",
                    std::filesystem::relative(VOK_WEB_PAGE, here).string()});
  ASSERT_EQ(http_get(server.port(), "/").status, 200u);
  WebClient client(server.port());
  std::string file;
  ASSERT_TRUE(type_application(client, file));
  ASSERT_TRUE(client.wait_closed());
  EXPECT_EQ(client.close_reason(), "application received");
  ASSERT_EQ(server.session_dirs().size(), 1u);
  EXPECT_TRUE(same_bytes(read_file(server.session_dirs()[0] / "Vok-App.Txt"), file));
}

TEST(WebServer, TheDownloadExpires) {
  WebServer server({"--download-time", "1"});
  WebClient client(server.port());
  std::string file;
  ASSERT_TRUE(type_application(client, file));
  ASSERT_TRUE(client.wait_closed());
  ASSERT_EQ(client.notes().size(), 1u);
  const std::string& note = client.notes()[0];
  const auto at = note.find("download/");
  ASSERT_NE(at, std::string::npos) << note;
  const std::string target = "/" + note.substr(at, note.size() - at - 2);  // without "}
  std::this_thread::sleep_for(1200ms);
  EXPECT_EQ(http_get(server.port(), target).status, 404u);
  EXPECT_TRUE(same_bytes(read_file(server.session_dirs().at(0) / "Vok-App.Txt"), file)) << "the spool keeps it";
}

TEST(WebServer, TheSessionPastTheLimitIsToldTheFormIsBusy) {
  std::vector<std::string> options = one_address_may_hold(100);
  options.insert(options.end(), {"--max-sessions", "32"});
  WebServer server(options);
  EXPECT_EQ(server.sessions_line(), "vok-app-web: 32 sessions at once at most, as --max-sessions says");
  std::vector<std::unique_ptr<WebClient>> clients;
  for (int i = 0; i < 32; ++i) {
    clients.push_back(std::make_unique<WebClient>(server.port()));
    ASSERT_TRUE(clients.back()->opened()) << "session " << i + 1;
  }
  for (auto& client : clients) ASSERT_TRUE(runs(*client));
  WebClient one_more(server.port());
  EXPECT_EQ(refusal_of(one_more), kBusy);
  const HttpAnswer page = http_get(server.port(), "/");
  EXPECT_EQ(page.status, 503u);
  EXPECT_NE(page.body.find("The application form is busy"), std::string::npos);
  // The sessions that were there go on; once one ends, a place is free.
  clients.front()->send(" ");
  EXPECT_TRUE(clients.front()->wait_for([&] { return clients.front()->screen().row_text(24).find("NaMe") != std::string::npos; }));
  clients.back()->vanish();
  EXPECT_TRUE(eventually([&] { return http_get(server.port(), "/").status == 200u; }));
  WebClient next(server.port());
  EXPECT_TRUE(next.opened());
}

// Without --max-sessions the places are what the machine holds: here the
// descriptors the server may open bound them (this machine's memory holds
// more), a quarter of what is left past 64, and never fewer than 32.
TEST(WebServer, ThePlacesAreWorkedOutFromWhatTheMachineHolds) {
  const struct {
    rlim_t descriptors;
    int sessions;
  } cases[] = {{200, 34}, {100, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.descriptors);
    WebServer server(WebServerSetup{.options = one_address_may_hold(100), .max_files = c.descriptors});
    const std::regex line("vok-app-web: " + std::to_string(c.sessions) +
                          " sessions at once at most, from \\d+ MiB of memory and " +
                          std::to_string(c.descriptors) + " descriptors");
    EXPECT_TRUE(std::regex_match(server.sessions_line(), line)) << server.sessions_line();
    if (c.descriptors != 200) continue;
    std::vector<std::unique_ptr<WebClient>> clients;
    for (int i = 0; i < c.sessions; ++i) {
      clients.push_back(std::make_unique<WebClient>(server.port()));
      ASSERT_TRUE(runs(*clients.back())) << "session " << i + 1;
    }
    WebClient one_more(server.port());
    EXPECT_EQ(refusal_of(one_more), kBusy);
  }
}

// As root every form would run as root: the server says so at start, and
// says nothing of it as a user of its own.
TEST(WebServer, StartedAsRootItSaysEveryFormRunsAsRoot) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const std::string warning =
      "vok-app-web: running as root, so every applicant's form runs as root too; run it as a user of its own, as"
      " its systemd unit does (DynamicUser=yes)\n";
  {
    WebServer server;
    EXPECT_NE(server.error_text().find(warning), std::string::npos) << server.error_text();
  }
  TempDir spool;
  ASSERT_EQ(chown(spool.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  WebServer server(WebServerSetup{.spool = spool.path(), .user = nobody->pw_uid, .group = nobody->pw_gid});
  EXPECT_EQ(server.error_text().find("root"), std::string::npos) << server.error_text();
}

TEST(WebServer, OneAddressHasAFewSessionsAtMost) {
  WebServer server({"--per-address", "2"});
  WebClient first(server.port());
  WebClient second(server.port());
  ASSERT_TRUE(first.opened() && second.opened());
  WebClient third(server.port());
  EXPECT_EQ(refusal_of(third), kAddressFull);
  EXPECT_TRUE(runs(first));
  EXPECT_TRUE(runs(second));
}

TEST(WebServer, AForeignOriginIsRefusedAtTheHandshake) {
  WebServer server;
  for (const std::string origin : {"http://evil.example", "null", "https://127.0.0.1:1"}) {
    WebClient foreign(server.port(), origin);
    EXPECT_EQ(refusal_of(foreign), kForeignOrigin) << origin;
  }
  EXPECT_TRUE(server.session_dirs().empty());
  EXPECT_TRUE(children_of(server.pid()).empty());
  WebClient own(server.port());
  EXPECT_TRUE(own.opened());
}

TEST(WebServer, ThePublicOriginNamedBehindAProxyIsTheOneAllowed) {
  WebServer server({"--origin", "https://apply.example.org"});
  WebClient direct(server.port());
  EXPECT_EQ(refusal_of(direct), kForeignOrigin);
  WebClient proxied(server.port(), "https://apply.example.org");
  EXPECT_TRUE(proxied.opened());
}

// Compressed, the limit holds for the message as it inflates: 1025 bytes
// of 'x' travel in a few.
TEST_P(WebServerOffer, AnOversizedMessageEndsTheSessionAndWritesNothing) {
  WebServer server({"--max-message", "1024"});
  WebClient client(server.port(), {}, GetParam().extensions);
  ASSERT_TRUE(runs(client));
  ASSERT_EQ(client.compressed(), GetParam().compressed);
  client.send_message(1024);  // at the limit: keys like any other
  WebClient other(server.port());
  ASSERT_TRUE(runs(other));
  client.send_message(1025);
  ASSERT_TRUE(client.wait_closed());
  EXPECT_EQ(client.close_code(), 1009u);
  // The other session goes on.
  other.send(" ");
  EXPECT_TRUE(other.wait_for([&] { return other.screen().row_text(24).find("NaMe") != std::string::npos; }));
  other.vanish();
  expect_hung_up_cleanly(server, 2);
}

TEST(WebServer, AStalledRequestIsCutOffAndHoldsUpNoOne) {
  WebServer server({"--request-timeout", "1"});
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(server.port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string half = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  ASSERT_EQ(write(fd, half.data(), half.size()), static_cast<ssize_t>(half.size()));
  EXPECT_EQ(http_get(server.port(), "/").status, 200u) << "another request waits for the stalled one";
  const auto start = std::chrono::steady_clock::now();
  char byte;
  EXPECT_EQ(read(fd, &byte, 1), 0) << "the stalled connection was not closed";
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  close(fd);
}

TEST(WebServer, AnIdleSessionIsHungUp) {
  WebServer server({"--idle", "2"});
  WebClient client(server.port());
  ASSERT_TRUE(runs(client));
  client.send(" ");
  ASSERT_TRUE(client.wait_closed(8000ms));
  EXPECT_EQ(client.close_code(), 1008u);
  EXPECT_EQ(client.close_reason(), "no key for 2 seconds: the form was hung up");
  expect_hung_up_cleanly(server, 1);
}

// Keys or not, a form holds its place for the session time and no longer;
// the close says so in the applicant's words, and the idle time keeps its
// own job.
TEST(WebServer, AFormPastTheSessionTimeIsClosedHoweverBusy) {
  WebServer server({"--session-time", "3", "--idle", "2"});
  WebClient client(server.port());
  ASSERT_TRUE(runs(client));
  client.send(" ");
  const auto start = std::chrono::steady_clock::now();
  while (!client.closed() && std::chrono::steady_clock::now() - start < 8s) {
    client.wait_for([] { return false; }, 300ms);
    client.send("a");
  }
  bool typed = false;
  for (int row = 1; row <= 25; ++row) typed = typed || client.screen().row_text(row).find("aaa") != std::string::npos;
  EXPECT_TRUE(typed) << "the keys did not reach the form";
  ASSERT_TRUE(client.wait_closed());
  EXPECT_EQ(client.close_code(), 4408u);
  EXPECT_EQ(client.close_reason(), "the form was open for 3 seconds and has been closed; nothing was kept");
  expect_hung_up_cleanly(server, 1);
}

// While the intro streams out, a write to the socket is under way when the
// connection goes: what it was writing must outlive it.
TEST(WebServer, AClientThatVanishesDuringTheIntroLeavesNoFileAndNoProcess) {
  WebServer server(one_address_may_hold(10));
  for (int i = 0; i < 5; ++i) {
    WebClient client(server.port());
    ASSERT_TRUE(runs(client));
    client.vanish();
  }
  WebClient last(server.port());
  ASSERT_TRUE(last.wait_for([&] { return last.outputs() > 20; }));
  last.vanish();
  expect_hung_up_cleanly(server, 6);
}

TEST(WebServer, AClientThatVanishesMidFormLeavesNoFileAndNoProcess) {
  WebServer server;
  WebClient client(server.port());
  ASSERT_TRUE(runs(client));
  client.send(" ");
  ASSERT_TRUE(client.wait_for([&] { return client.screen().row_text(24).find("NaMe") != std::string::npos; }));
  client.send("Half an applica");
  ASSERT_TRUE(client.wait_for([&] { return client.screen().row_text(4).find("applica") != std::string::npos ||
                                           client.outputs() > 3; }));
  client.vanish();
  expect_hung_up_cleanly(server, 1);
}

// SIGHUP (the shell the server was started from went) and SIGINT (Ctrl-C)
// end it as SIGTERM does.
TEST(WebServer, AStoppingSignalHangsUpEverySessionAndKeepsEveryFile) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    WebServer server;
    WebClient done(server.port());
    std::string file;
    ASSERT_TRUE(type_application(done, file));
    ASSERT_TRUE(done.wait_closed());
    WebClient midway(server.port());
    ASSERT_TRUE(runs(midway));
    midway.send(" ");
    ASSERT_TRUE(midway.wait_for([&] { return midway.screen().row_text(24).find("NaMe") != std::string::npos; }));
    const pid_t pid = server.pid();
    const auto forms = children_of(pid);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(server.stop(std::chrono::milliseconds(15000), signal), 0);
    ASSERT_TRUE(midway.wait_closed());
    EXPECT_EQ(midway.close_code(), 1001u);
    EXPECT_EQ(midway.close_reason(), "the server is stopping");
    EXPECT_NE(kill(forms[0], 0), 0) << "the form outlived the server";
    const auto dirs = server.session_dirs();
    ASSERT_EQ(dirs.size(), 1u) << "the hung-up session's directory stayed";
    EXPECT_TRUE(same_bytes(read_file(dirs[0] / "Vok-App.Txt"), file));
    const auto lines = server.log_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" status 0"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" status 74"), std::string::npos) << lines[1];
  }
}

// However the form ends, its WebSocket closes with a reason that says how,
// and the log says the same.
TEST(WebServer, AFormThatEndsClosesItsSessionWithAClearReason) {
  const struct {
    const char* script;
    unsigned code;
    const char* reason;
    const char* outcome;
  } cases[] = {
      {"exit 75", 1011, "the application file could not be written", " status 75"},
      {"exit 74", 1001, "the form was hung up", " status 74"},
      {"exit 3", 1011, "the form ended with status 3", " status 3"},
      {"kill -KILL $$", 1011, "the form was ended by signal 9", " signal 9"},
      {"exit 0", 1000, "the form ended", " status 0"},
  };
  for (const auto& c : cases) {
    TempDir bin;
    bin.write("form", std::string("#!/bin/sh\nprintf 'the form'\n") + c.script + "\n");
    std::filesystem::permissions(bin / "form", std::filesystem::perms::owner_all);
    WebServer server({"--program", (bin / "form").string()});
    WebClient client(server.port());
    ASSERT_TRUE(client.opened()) << c.script;
    ASSERT_TRUE(client.wait_closed()) << c.script;
    EXPECT_EQ(client.close_code(), c.code) << c.script;
    EXPECT_EQ(client.close_reason(), c.reason) << c.script;
    EXPECT_EQ(client.screen().row_text(1).substr(0, 8), "the form") << "its output came before the close";
    EXPECT_TRUE(client.notes().empty()) << c.script;
    ASSERT_TRUE(eventually([&] { return server.log_lines().size() == 1; })) << c.script;
    EXPECT_NE(server.log_lines()[0].find(c.outcome), std::string::npos) << server.log_lines()[0];
    EXPECT_TRUE(server.session_dirs().empty()) << c.script;
  }
}

TEST(WebServer, ThePageAndItsFilesAreServedAndNothingElse) {
  WebServer server;
  const struct {
    const char* target;
    unsigned status;
    const char* type;
  } cases[] = {
      {"/", 200, "text/html; charset=utf-8"},
      {"/page.js", 200, "text/javascript; charset=utf-8"},
      {"/xterm.js", 200, "text/javascript; charset=utf-8"},
      {"/xterm.css", 200, "text/css; charset=utf-8"},
      {"/addon-canvas.js", 200, "text/javascript; charset=utf-8"},
      {"/favicon.svg", 200, "image/svg+xml"},
      {"/busy.html", 404, "text/plain; charset=utf-8"},
      {"/index.html", 404, "text/plain; charset=utf-8"},
      {"/../CMakeLists.txt", 404, "text/plain; charset=utf-8"},
      {"/session", 400, "text/plain; charset=utf-8"},
  };
  for (const auto& c : cases) {
    const HttpAnswer answer = http_get(server.port(), c.target);
    EXPECT_EQ(answer.status, c.status) << c.target;
    EXPECT_EQ(answer.content_type, c.type) << c.target;
  }
}

// Each file goes in the smallest form the browser takes, made at build time
// (the build's page folder holds every form); HEAD tells the length GET
// would send; other methods are told which are allowed.
TEST(WebServer, ThePageGoesPrecompressedInTheFormTheBrowserTakes) {
  WebServer server;
  const std::filesystem::path page = VOK_WEB_PAGE;
  const struct {
    const char* what;
    const char* method;
    const char* target;
    const char* accept;  // Accept-Encoding; nullptr: none sent
    unsigned status;
    const char* encoding;
    const char* file;  // what the body is, in the build's page folder; nullptr: empty
    const char* cache;
  } cases[] = {
      {"Chromium behind TLS", "GET", "/", "gzip, deflate, br", 200, "br", "index.html.br", "no-cache"},
      {"Chromium on plain HTTP", "GET", "/xterm.js", "gzip, deflate", 200, "gzip", "xterm.js.gz", "max-age=3600"},
      {"brotli refused", "GET", "/xterm.js", "br;q=0, gzip", 200, "gzip", "xterm.js.gz", "max-age=3600"},
      {"any coding", "GET", "/page.css", "*", 200, "br", "page.css.br", "max-age=3600"},
      {"no compression asked", "GET", "/page.js", nullptr, 200, "", "page.js", "max-age=3600"},
      {"only identity", "GET", "/favicon.svg", "identity", 200, "", "favicon.svg", "max-age=3600"},
      {"HEAD", "HEAD", "/xterm.js", "gzip", 200, "gzip", nullptr, "max-age=3600"},
      {"POST", "POST", "/", "gzip", 405, "", nullptr, ""},
      {"PUT", "PUT", "/xterm.js", "gzip", 405, "", nullptr, ""},
      {"DELETE of a download", "DELETE", "/download/0", nullptr, 405, "", nullptr, ""},
  };
  for (const auto& c : cases) {
    Headers headers;
    if (c.accept) headers.emplace_back("Accept-Encoding", c.accept);
    const HttpAnswer answer = http_call(server.port(), c.method, c.target, headers);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.content_encoding, c.encoding);
    if (c.file) {
      EXPECT_TRUE(answer.body == read_file(page / c.file)) << "the body is not " << c.file;
    }
    EXPECT_EQ(answer.cache_control, c.status == 200 ? c.cache : "");
    if (c.status == 405) {
      EXPECT_EQ(answer.allow, "GET, HEAD");
    }
    if (std::string_view(c.method) == "HEAD") {
      EXPECT_TRUE(answer.body.empty());
      EXPECT_EQ(answer.content_length, std::to_string(std::filesystem::file_size(page / "xterm.js.gz")));
    }
  }
}

// A reload sends back the tag it was given: unchanged, the answer is 304 and
// no body. Each form of each file has a tag of its own.
TEST(WebServer, AFileTheBrowserHoldsIsNotSentAgain) {
  WebServer server;
  std::set<std::string> tags;
  for (const char* target : {"/", "/xterm.js"}) {
    for (const char* accept : {"br", "gzip", "identity"}) {
      SCOPED_TRACE(std::string(target) + " as " + accept);
      const Headers asked{{"Accept-Encoding", accept}};
      const HttpAnswer first = http_call(server.port(), "GET", target, asked);
      ASSERT_EQ(first.status, 200u);
      ASSERT_TRUE(std::regex_match(first.etag, std::regex(R"("[0-9a-f]{16}(-gz|-br)?")"))) << first.etag;
      EXPECT_TRUE(tags.insert(first.etag).second) << "a tag told twice: " << first.etag;
      const struct {
        std::string if_none_match;
        unsigned status;
      } revalidations[] = {
          {first.etag, 304},
          {"W/" + first.etag, 304},
          {"\"0000000000000000\", " + first.etag, 304},
          {"*", 304},
          {"\"0000000000000000\"", 200},
      };
      for (const auto& r : revalidations) {
        Headers again = asked;
        again.emplace_back("If-None-Match", r.if_none_match);
        const HttpAnswer answer = http_call(server.port(), "GET", target, again);
        EXPECT_EQ(answer.status, r.status) << r.if_none_match;
        EXPECT_EQ(answer.etag, first.etag);
        EXPECT_EQ(answer.body.empty(), r.status == 304);
      }
    }
  }
}

}  // namespace

}  // namespace vok
