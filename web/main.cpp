// vok-app-web: the application form in a browser, each applicant in a
// pseudo-terminal of their own, every finished application in the spool.
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <iostream>

#include "web/child.h"
#include "web/options.h"
#include "web/page.h"
#include "web/server.h"

namespace {

constexpr int kUsageStatus = 64;

constexpr const char* kAbout =
    "Serves the VoK application form to browsers: the page at /, one form in a\n"
    "terminal of its own for each WebSocket at /session, every finished\n"
    "Vok-App.Txt in a directory of its own under the spool.\n\n"
    "  --listen HOST:PORT         where to listen (127.0.0.1:8437)\n"
    "  --spool DIR                the applicants' directories and sessions.log\n"
    "                             (/var/lib/vok-app-web)\n"
    "  --origin URL               the page's public origin behind a proxy, such as\n"
    "                             https://apply.example.org (may be repeated)\n"
    "  --max-sessions N           sessions at once (32)\n"
    "  --per-address N            sessions at once from one address (4)\n"
    "  --idle SECONDS             no key for this long hangs a session up (1800)\n"
    "  --request-timeout SECONDS  time for a whole HTTP request (10)\n"
    "  --download-time SECONDS    how long an applicant may download the file (3600)\n"
    "  --max-message BYTES        largest WebSocket message or frame (4096)\n"
    "  --forwarded                the client's address from X-Forwarded-For\n"
    "  --program PATH             the form's program (vok-app on PATH)\n"
    "  --page DIR                 the page's files (" VOK_WEB_PAGE_FROM_PROGRAM " from the\n"
    "                             program's directory)\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace vok;  // main alone stands outside the program's namespace
  const web::Command command = web::parse_options(argc, argv);
  if (std::holds_alternative<web::Help>(command)) {
    std::cout << web::kUsage << '\n' << kAbout;
    return 0;
  }
  if (std::holds_alternative<web::Version>(command)) {
    std::cout << "vok-app-web " VOK_VERSION "\n";
    return 0;
  }
  if (const auto* error = std::get_if<web::UsageError>(&command)) {
    std::cerr << "vok-app-web: " << error->message << '\n' << web::kUsage;
    return kUsageStatus;
  }
  web::Options options = std::get<web::Options>(command);

  umask(077);
  signal(SIGPIPE, SIG_IGN);
  try {
    // Each form runs in a directory of its own: a relative name would be
    // looked for there.
    const auto found = web::find_program(options.program);
    if (found.empty()) {
      std::cerr << "vok-app-web: " << options.program.string() << ": no such program\n";
      return 1;
    }
    const auto program = std::filesystem::absolute(found);
    options.page = std::filesystem::absolute(options.page.empty() ? web::installed_page_dir() : options.page);
    web::Page page(options.page);
    boost::asio::io_context io;
    web::Server server(io, options, std::move(page), program);
    server.start();
    const auto endpoint = server.endpoint();
    // The port as bound, so that --listen with port 0 can be found.
    std::cout << "vok-app-web: listening on " << endpoint.address().to_string() << ':' << endpoint.port()
              << std::endl;
    io.run();
  } catch (const std::exception& problem) {
    std::cerr << "vok-app-web: " << problem.what() << '\n';
    return 1;
  }
  return 0;
}
