// vok-app-web at the edges of what it promises, as a process on loopback:
// each cap at its limit and one past it, an IPv6 listener named in
// brackets, the client behind a proxy as the proxy's last entry, every
// answer's safety headers, 304 only for what has a tag, HEAD and GET on one
// kept-alive connection, and the exact compression each browser's offer gets.
#include <gtest/gtest.h>

#include <array>
#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/web/http_get.h"
#include "tests/web/web_client.h"
#include "tests/web/web_server.h"

namespace vok {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// A form of a shell line: a session that costs nothing.
class ScriptForm {
 public:
  explicit ScriptForm(const std::string& script) {
    bin_.write("form", "#!/bin/sh\n" + script + "\n");
    std::filesystem::permissions(bin_ / "form", std::filesystem::perms::owner_all);
  }
  std::string path() const { return (bin_ / "form").string(); }

 private:
  TempDir bin_;
};

// A connection of the test's own to 127.0.0.1, kept open until it goes.
struct Connection {
  asio::io_context io;
  beast::tcp_stream stream{io};
  beast::flat_buffer buffer;

  explicit Connection(unsigned short port) {
    stream.expires_after(std::chrono::seconds(10));
    stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  }
  void send(http::verb method, const std::string& target, unsigned short port, bool keep_alive = true) {
    http::request<http::empty_body> request{method, target, 11};
    request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    request.keep_alive(keep_alive);
    stream.expires_after(std::chrono::seconds(10));
    http::write(stream, request);
  }
  http::response<http::string_body> receive(bool head = false,
                                            std::chrono::seconds patience = std::chrono::seconds(10)) {
    http::response_parser<http::string_body> parser;
    parser.skip(head);
    stream.expires_after(patience);
    http::read(stream, buffer, parser);
    return parser.release();
  }
};

// The HTTP connections one address may hold: `limit` are served, the next
// is told 429 and closed at once, and one that goes makes room for one.
TEST(WebEdges, OneAddressHoldsItsConnectionsAndNotOneMore) {
  for (const int limit : {1, 3}) {
    SCOPED_TRACE(::testing::Message() << "--connections-per-address " << limit);
    WebServer server({"--connections-per-address", std::to_string(limit)});
    std::vector<std::unique_ptr<Connection>> held;
    for (int i = 0; i < limit; ++i) held.push_back(std::make_unique<Connection>(server.port()));
    {
      Connection past(server.port());
      // Told at once, not when the request would have timed out.
      const auto answer = past.receive(false, std::chrono::seconds(3));
      EXPECT_EQ(answer.result_int(), 429u);
      EXPECT_EQ(answer.body(), "Too many connections from this address.\n");
    }
    // Every one at the limit was taken and is served.
    for (auto& connection : held) {
      connection->send(http::verb::get, "/favicon.svg", server.port());
      EXPECT_EQ(connection->receive().result_int(), 200u);
    }
    held.pop_back();
    ASSERT_TRUE(eventually([&] {
      Connection again(server.port());
      again.send(http::verb::get, "/favicon.svg", server.port(), false);
      beast::error_code error;
      http::response<http::string_body> answer;
      http::read(again.stream, again.buffer, answer, error);
      return !error && answer.result_int() == 200u;
    })) << "the place of one that went stayed taken";
  }
}

// A session opened through a proxy that names the client in
// X-Forwarded-For, held open until it goes.
class ForwardedSession {
 public:
  ForwardedSession(unsigned short port, const std::string& forwarded) : socket_(io_) {
    beast::get_lowest_layer(socket_).expires_after(std::chrono::seconds(10));
    beast::get_lowest_layer(socket_).connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    const std::string origin = page_origin(port);
    socket_.set_option(beast::websocket::stream_base::decorator([origin, forwarded](beast::websocket::request_type& r) {
      r.set(http::field::origin, origin);
      r.set("X-Forwarded-For", forwarded);
    }));
    socket_.handshake("127.0.0.1:" + std::to_string(port), "/session");
  }
  // kOpened once the form draws, or the refusal the close tells.
  Refused answer() {
    beast::flat_buffer buffer;
    beast::error_code error;
    socket_.read(buffer, error);
    if (!error) return kOpened;
    return {socket_.reason().code, std::string(socket_.reason().reason.c_str())};
  }

 private:
  asio::io_context io_;
  beast::websocket::stream<beast::tcp_stream> socket_;
};

// Behind a proxy the client is the last entry of X-Forwarded-For: an
// address's sessions are counted by it, whatever the entries before say.
TEST(WebEdges, BehindAProxyTheLastForwardedEntryIsTheAddressCounted) {
  WebServer server({"--forwarded", "--per-address", "1", "--session-burst", "100"});
  const struct {
    const char* forwarded;
    Refused answer;
    const char* logged;  // the address the log names once it ends; nullptr: refused
  } cases[] = {
      {"10.0.0.1, 10.0.0.2, 198.51.100.4", kOpened, "198.51.100.4"},
      {"10.0.0.9, 10.0.0.8, 198.51.100.4", kAddressFull, nullptr},
      {"198.51.100.4, 10.0.0.2, 198.51.100.5", kOpened, "198.51.100.5"},
      {"198.51.100.5", kAddressFull, nullptr},
      {"198.51.100.5,198.51.100.6", kOpened, "198.51.100.6"},
  };
  std::vector<std::unique_ptr<ForwardedSession>> open;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forwarded);
    open.push_back(std::make_unique<ForwardedSession>(server.port(), c.forwarded));
    EXPECT_EQ(open.back()->answer(), c.answer);
  }
  open.clear();
  std::multiset<std::string> expected;
  for (const auto& c : cases)
    if (c.logged) expected.insert(c.logged);
  ASSERT_TRUE(eventually([&] { return server.log_lines().size() == expected.size(); }));
  std::multiset<std::string> logged;
  const std::regex from(R"( from (\S+) )");
  for (const std::string& line : server.log_lines()) {
    std::smatch found;
    if (std::regex_search(line, found, from)) logged.insert(found[1].str());
  }
  EXPECT_EQ(logged, expected);
}

// Listening on IPv6, the page and a session are served to the names of the
// listen address, brackets and all, and to nothing else.
TEST(WebEdges, OnIPv6TheBracketedAddressIsAHostOfOurs) {
  {
    // A machine (a container) may have no IPv6 loopback at all.
    asio::io_context io;
    asio::ip::tcp::acceptor probe(io);
    beast::error_code error;
    probe.open(asio::ip::tcp::v6(), error);
    if (!error) probe.bind({asio::ip::make_address("::1"), 0}, error);
    if (error) GTEST_SKIP() << "no IPv6 loopback here: " << error.message();
  }
  WebServer server({"--listen", "[::1]:0"});
  const std::string port = std::to_string(server.port());
  const struct {
    std::string host;
    bool served;
  } cases[] = {
      {"[::1]:" + port, true},
      {"[::1]", true},
      {"[0:0:0:0:0:0:0:1]:" + port, true},
      {"localhost:" + port, true},
      {"[::2]:" + port, false},
      {"[::1:" + port, false},
      {"::1", false},
      {"127.0.0.1:" + port, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    const HostAnswers answers = answers_for_host("::1", server.port(), c.host);
    EXPECT_EQ(answers.page.status, c.served ? 200u : 421u);
    EXPECT_EQ(answers.session.status, c.served ? 101u : 421u);
  }
}

// What every answer carries: no page of ours is sniffed into another type,
// and none names its address (a download's token) in a Referer.
TEST(WebEdges, EveryAnswerCarriesItsSafetyHeaders) {
  ScriptForm form("printf 'the form'\nprintf 'An application\\r\\n' > Vok-App.Txt\nexit 0");
  WebServer server({"--program", form.path()});
  WebClient client(server.port());
  ASSERT_TRUE(client.wait_closed());
  ASSERT_EQ(client.notes().size(), 1u) << client.close_reason();
  std::smatch token;
  const std::string note = client.notes()[0];
  ASSERT_TRUE(std::regex_search(note, token, std::regex("download/[0-9a-f]{64}"))) << note;
  const struct {
    const char* what;
    const char* method;
    std::string target;
    Headers headers;
    unsigned status;
  } cases[] = {
      {"the page", "GET", "/", {}, 200},
      {"a file of the page", "GET", "/xterm.js", {{"Accept-Encoding", "gzip"}}, 200},
      {"a file the browser holds", "GET", "/page.js", {{"If-None-Match", "*"}}, 304},
      {"HEAD", "HEAD", "/", {}, 200},
      {"the download", "GET", "/" + token[0].str(), {}, 200},
      {"an expired download", "GET", "/download/0", {}, 404},
      {"nothing", "GET", "/nothing", {}, 404},
      {"a method not served", "POST", "/", {}, 405},
      {"a foreign host", "GET", "/", {{"Host", "evil.example"}}, 421},
      {"the session's address without a WebSocket", "GET", "/session", {}, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HttpAnswer answer = http_call(server.port(), c.method, c.target, c.headers);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.field("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(answer.field("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(answer.field("Server"), "vok-app-web");
    EXPECT_NE(answer.field("Content-Security-Policy").find("frame-ancestors 'none'"), std::string::npos);
  }
  // The file itself, byte for byte.
  EXPECT_EQ(http_get(server.port(), "/" + token[0].str()).body, "An application\r\n");
}

// A tag stands for the page's files only: the busy page, a download and a
// refusal are answered in full whatever tag the browser sends.
TEST(WebEdges, OnlyWhatHasATagIsAnsweredNotModified) {
  WebServer server({"--max-sessions", "1"});
  const struct {
    const char* what;
    std::string target;
    bool busy;  // asked while the one session the server holds is taken
    unsigned status;
  } cases[] = {
      {"the page", "/", false, 304},
      {"the busy page", "/", true, 503},
      {"a file of the page while busy", "/favicon.svg", true, 304},
      {"an expired download", "/download/0", false, 404},
      {"nothing", "/nothing", false, 404},
  };
  // Each file's own tag, and the page's for what has none, told while the
  // server has room.
  const std::string page_tag = http_get(server.port(), "/").etag;
  ASSERT_FALSE(page_tag.empty());
  std::vector<std::string> tags;
  for (const auto& c : cases) {
    const std::string tag = http_get(server.port(), c.target).etag;
    tags.push_back(tag.empty() ? page_tag : tag);
  }
  std::unique_ptr<WebClient> holder;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::string& tag = tags[i];
    SCOPED_TRACE(c.what);
    if (c.busy && !holder) {
      holder = std::make_unique<WebClient>(server.port());
      ASSERT_TRUE(holder->wait_for([&] { return holder->outputs() > 0; }));
    }
    for (const std::string& if_none_match : {std::string("*"), tag}) {
      const HttpAnswer answer = http_call(server.port(), "GET", c.target, {{"If-None-Match", if_none_match}});
      EXPECT_EQ(answer.status, c.status) << if_none_match;
      EXPECT_EQ(answer.body.empty(), c.status == 304) << if_none_match;
      if (c.busy && c.status == 503) {
        EXPECT_NE(answer.body.find("The application form is busy"), std::string::npos);
        EXPECT_EQ(answer.etag, "") << "the busy page is never kept";
        EXPECT_EQ(answer.cache_control, "no-store");
      }
    }
  }
}

// HEAD is answered with GET's headers and no body: the next answer on the
// same connection starts where the headers end.
TEST(WebEdges, HeadThenGetOnOneKeptAliveConnection) {
  WebServer server;
  const std::string favicon = read_file(std::filesystem::path(VOK_WEB_PAGE) / "favicon.svg");
  for (const char* target : {"/", "/favicon.svg", "/nothing"}) {
    SCOPED_TRACE(target);
    Connection connection(server.port());
    connection.send(http::verb::head, target, server.port());
    connection.send(http::verb::get, "/favicon.svg", server.port(), false);
    const auto head = connection.receive(true);
    EXPECT_TRUE(head.keep_alive() || head.result_int() == 404u);
    if (!head.keep_alive()) continue;  // a refusal closes the connection
    EXPECT_NE(head[http::field::content_length], "0");
    const auto get = connection.receive();
    EXPECT_EQ(get.result_int(), 200u);
    EXPECT_TRUE(get.body() == favicon) << "the GET's answer was misread";
    // Nothing is left on the connection.
    beast::error_code error;
    std::array<char, 64> rest{};
    const std::size_t more = connection.stream.read_some(asio::buffer(rest), error);
    EXPECT_EQ(more, 0u);
    EXPECT_EQ(connection.buffer.size(), 0u);
  }
}

// Each browser's offer gets exactly this answer: the server's window
// 2 KiB (11 bits), the browser's held to the smallest (9 bits) where the
// offer lets the server choose it; where it does not (Firefox's bare
// offer), the browser keeps its own window and the server deflates with
// 1 KiB (10 bits), so that the session stays within its memory.
TEST(WebEdges, EachCompressionOfferGetsItsExactAnswer) {
  WebServer server(one_address_may_hold(10));
  const struct {
    const char* browser;
    const char* offer;  // nullptr: none
    const char* answer;
  } cases[] = {
      {"a plain client", nullptr, ""},
      {"Chromium", kChromiumOffer, "permessage-deflate; server_max_window_bits=11; client_max_window_bits=9"},
      {"Firefox", kFirefoxOffer, "permessage-deflate; server_max_window_bits=10"},
      {"a smaller server window asked",
       "permessage-deflate; client_max_window_bits; server_max_window_bits=9",
       "permessage-deflate; server_max_window_bits=9; client_max_window_bits=9"},
      {"no context takeover asked", "permessage-deflate; client_max_window_bits; server_no_context_takeover",
       "permessage-deflate; server_no_context_takeover; server_max_window_bits=11; client_max_window_bits=9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.browser);
    Headers headers = handshake_headers(page_origin(server.port()));
    if (c.offer) headers.emplace_back("Sec-WebSocket-Extensions", c.offer);
    const HttpAnswer answer = http_request(server.port(), "/session", headers);
    EXPECT_EQ(answer.status, 101u);
    EXPECT_EQ(answer.field("Sec-WebSocket-Extensions"), c.answer);
  }
}

}  // namespace

}  // namespace vok
