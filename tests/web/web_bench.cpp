// vok-app-web's figures on loopback: the bytes the server sends for the
// page, loaded first and then reloaded; for the intro, while the bouncer
// runs and for a whole application, plain and compressed as each browser
// offers; key to echo through the server (one session for each offer side by
// side, and one among 200 waiting, beside the program alone in a
// pseudo-terminal), memory per session (server, for each offer, and program,
// proportional share), and the server's processor time while 200 sessions
// wait for a key.
//   vok-web-bench [KEYS]    KEYS typed for each echo figure (2000)
#include <algorithm>
#include <atomic>
#include <regex>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"
#include "tests/web/application.h"
#include "tests/web/tcp_bytes.h"
#include "tests/web/web_client.h"
#include "tests/web/web_server.h"

namespace vok {

namespace {

using namespace std::chrono_literals;
using Micro = std::chrono::duration<double, std::micro>;

constexpr int kSessions = 200;

[[noreturn]] void fail(const std::string& why) {
  std::fflush(stdout);
  std::fprintf(stderr, "vok-web-bench: %s\n", why.c_str());
  std::exit(1);
}

// Past the intro: the form has its terminal once it hides the cursor.
bool past_intro(KeysAndScreen& client) {
  if (!client.wait_for([&] { return !client.screen().cursor_visible(); })) return false;
  client.send(" ");
  return true;
}

bool at_details(KeysAndScreen& client) {
  return client.wait_for([&] { return client.screen().row_text(24).find("NaMe") != std::string::npos; });
}

// A character, then Backspace, in turn, into the name field; each timed from
// its send to the first output that comes back.
// `arrived` counts what has come back so far.
std::vector<double> echoes(KeysAndScreen& client, const std::function<std::size_t()>& arrived, int keys) {
  std::vector<double> times;
  for (int i = 0; i < keys; ++i) {
    const std::size_t before = arrived();
    const auto start = std::chrono::steady_clock::now();
    client.send(i % 2 == 0 ? "a" : "\x7f");
    if (!client.wait_for([&] { return arrived() > before; }, 2000ms))
      fail("no echo for key " + std::to_string(i));
    times.push_back(Micro(std::chrono::steady_clock::now() - start).count());
    // The echo of one key may come in more than one message: let it settle.
    client.wait_for([] { return false; }, 2ms);
  }
  std::sort(times.begin(), times.end());
  return times;
}

// The page and every file it names, as its own text names them.
std::vector<std::string> page_targets() {
  const std::string html = read_file(std::string(VOK_WEB_PAGE) + "/index.html");
  std::vector<std::string> targets = {"/"};
  const std::regex named(R"re((?:src|href)="([^"/:][^":]*)")re");
  for (std::sregex_iterator it(html.begin(), html.end(), named), end; it != end; ++it)
    targets.push_back("/" + (*it)[1].str());
  return targets;
}

// Server to browser on one kept-alive connection, as TCP carried it: the
// page loaded with nothing cached, then again with every file's tag, as a
// reload that asks after each file does (a browser asks after fewer).
void report_page(unsigned short port, const char* what, const char* accept_encoding) {
  namespace asio = boost::asio;
  namespace beast = boost::beast;
  namespace http = beast::http;
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  const auto targets = page_targets();
  std::vector<std::string> tags(targets.size());
  beast::flat_buffer buffer;
  std::size_t loads[2] = {};
  for (int round = 0; round < 2; ++round) {
    const std::size_t before = tcp_bytes_received(stream.socket().native_handle());
    for (std::size_t i = 0; i < targets.size(); ++i) {
      http::request<http::empty_body> request{http::verb::get, targets[i], 11};
      request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
      request.set(http::field::accept_encoding, accept_encoding);
      if (!tags[i].empty()) request.set(http::field::if_none_match, tags[i]);
      http::write(stream, request);
      http::response<http::string_body> response;
      http::read(stream, buffer, response);
      const unsigned due = round == 0 ? 200 : 304;
      if (response.result_int() != due)
        fail(targets[i] + " answered " + std::to_string(response.result_int()) + ", not " + std::to_string(due));
      tags[i] = std::string(response[http::field::etag]);
    }
    loads[round] = tcp_bytes_received(stream.socket().native_handle()) - before;
  }
  std::printf("the page, %s: first load %zu bytes, reload %zu bytes (%zu files)\n", what, loads[0], loads[1],
              targets.size());
}

bool bouncer_on_row(KeysAndScreen& client, int row) {
  return client.wait_for([&] { return client.screen().row_text(row).find("PReSS") != std::string::npos; });
}

// Server to browser, as TCP carried it (handshake included): the intro to
// the end of the bouncer's first round, down and back up; the bouncer's
// rate after that; and the whole coder application to the closed session.
void report_stream(unsigned short port, const char* what, const std::string& offer) {
  WebClient intro(port, {}, offer);
  if (!intro.opened() || !bouncer_on_row(intro, 24) || !bouncer_on_row(intro, 1)) fail("the intro never ran");
  const std::size_t intro_bytes = intro.bytes_received();
  const auto window = 5s;
  intro.wait_for([] { return false; }, window);
  const double rate = double(intro.bytes_received() - intro_bytes) / 5.0;
  intro.vanish();

  WebClient whole(port, {}, offer);
  std::string file;
  if (!whole.opened() || !type_application(whole, file) || !whole.wait_closed()) fail("the application failed");
  std::printf("server to browser, %s%s: the intro %zu bytes, the bouncer %.0f B/s, a whole application %zu bytes\n",
              what, whole.compressed() ? " (compressed)" : offer.empty() ? "" : " (not compressed)", intro_bytes,
              rate, whole.bytes_received());
}

// Each browser's offer, side by side in the figures.
struct Offer {
  const char* what;
  std::string extensions;
};
const Offer kOffers[] = {
    {"plain", ""},
    {"as Chromium offers", kChromiumOffer},
    {"as Firefox offers", kFirefoxOffer},
    {"with no client context takeover", "permessage-deflate; client_no_context_takeover"},
};

void report_echo(const char* what, const std::vector<double>& t) {
  std::printf("key to echo, %s: median %.0f us, 99th percentile %.0f us, slowest %.0f us (%zu keys)\n", what,
              t[t.size() / 2], t[t.size() * 99 / 100], t.back(), t.size());
}

}  // namespace

}  // namespace vok

int main(int argc, char** argv) {
  using namespace vok;  // main alone stands outside the program's namespace
  const int keys = argc > 1 ? std::atoi(argv[1]) : 2000;
  // Room for every session the figures start, the waiting ones and the
  // ones before them.
  const std::string count = std::to_string(kSessions + 32);
  std::vector<std::string> options = one_address_may_hold(std::stoi(count));
  options.insert(options.end(), {"--max-sessions", count});
  WebServer server(options);
  std::this_thread::sleep_for(200ms);
  const long idle_kib = proportional_kib(server.pid());

  report_page(server.port(), "uncompressed", "identity");
  report_page(server.port(), "gzip (a browser that takes no brotli)", "gzip, deflate");
  report_page(server.port(), "brotli (Chromium)", "gzip, deflate, br");
  for (const Offer& offer : kOffers) report_stream(server.port(), offer.what, offer.extensions);

  {
    // The yardstick: the program in a pseudo-terminal of our own, no server
    // between, on the same machine at the same time.
    PtySession pty(VOK_APP_PATH);
    TempDir dir;
    PtyOptions options;
    options.cwd = dir.path();
    options.env.push_back("COLORTERM=truecolor");
    pty.start(options);
    if (!past_intro(pty) || !at_details(pty)) fail("the program never ran in a pseudo-terminal");
    report_echo("the program alone, no server", echoes(pty, [&] { return pty.output().size(); }, keys));
  }

  {
    // Every offer side by side, in turns of 100 keys, so that all meet the
    // same load on the machine.
    std::vector<std::unique_ptr<WebClient>> clients;
    std::vector<std::vector<double>> times(std::size(kOffers));
    for (const Offer& offer : kOffers) {
      clients.push_back(std::make_unique<WebClient>(server.port(), std::string(), offer.extensions));
      if (!clients.back()->opened() || !past_intro(*clients.back()) || !at_details(*clients.back()))
        fail(std::string("the first session ") + offer.what + " never ran");
    }
    for (int done = 0; done < keys; done += 100) {
      const int turn = std::min(100, keys - done);
      for (std::size_t i = 0; i < clients.size(); ++i) {
        WebClient* client = clients[i].get();
        const auto some = echoes(*client, [client] { return client->outputs(); }, turn);
        times[i].insert(times[i].end(), some.begin(), some.end());
      }
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
      std::sort(times[i].begin(), times[i].end());
      report_echo((std::string("one session, ") + kOffers[i].what).c_str(), times[i]);
      clients[i]->vanish();
    }
  }
  std::this_thread::sleep_for(500ms);

  // The waiting sessions, in a group for each offer; each group's memory is
  // what the server grew by while it started and took its first keys.
  std::vector<std::unique_ptr<WebClient>> waiting;
  long before_group = proportional_kib(server.pid());
  const int per_offer = kSessions / static_cast<int>(std::size(kOffers));
  for (const Offer& offer : kOffers) {
    const std::size_t first = waiting.size();
    for (int i = 0; i < per_offer; ++i) {
      waiting.push_back(std::make_unique<WebClient>(server.port(), std::string(), offer.extensions));
      if (!waiting.back()->opened()) fail("session " + std::to_string(waiting.size()) + " was refused");
    }
    for (std::size_t i = first; i < waiting.size(); ++i)
      if (!past_intro(*waiting[i])) fail("a session never started");
    for (std::size_t i = first; i < waiting.size(); ++i)
      if (!at_details(*waiting[i])) fail("session " + std::to_string(i + 1) + " never showed the details");
    std::this_thread::sleep_for(300ms);
    const long after_group = proportional_kib(server.pid());
    std::printf("server memory per session, %d sessions %s: %.1f KiB\n", per_offer, offer.what,
                double(after_group - before_group) / per_offer);
    before_group = after_group;
  }
  // The waiting browsers answer the server's pings, as a browser's network
  // stack does even while its page sleeps.
  std::atomic<bool> measuring = true;
  std::thread keeper([&] {
    while (measuring) {
      for (auto& client : waiting) client->wait_for([] { return false; }, 0ms);
      std::this_thread::sleep_for(100ms);
    }
  });
  std::this_thread::sleep_for(1s);

  const long server_kib = proportional_kib(server.pid());
  long program_kib = 0;
  const auto forms = children_of(server.pid());
  for (const pid_t pid : forms) program_kib += proportional_kib(pid);
  std::printf("memory per session, %zu sessions: server %.1f KiB, program %.1f KiB (Pss; server alone %ld KiB)\n",
              waiting.size(), double(server_kib - idle_kib) / double(waiting.size()),
              forms.empty() ? 0.0 : double(program_kib) / double(forms.size()), idle_kib);

  const auto window = 10s;
  const auto before = processor_time(server.pid());
  std::this_thread::sleep_for(window);
  const auto used = processor_time(server.pid()) - before;
  std::printf("server processor time while %zu sessions wait for a key: %lld us in %lld s\n", waiting.size(),
              static_cast<long long>(used.count()),
              static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(window).count()));

  WebClient one_more(server.port(), {}, kChromiumOffer);
  if (!one_more.opened()) fail("the last session was refused");
  if (!past_intro(one_more) || !at_details(one_more)) fail("the last session never showed the details");
  report_echo("one session among 200 waiting, as Chromium offers",
              echoes(one_more, [&] { return one_more.outputs(); }, keys));
  measuring = false;
  keeper.join();
  return 0;
}
