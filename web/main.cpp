// vok-app-web: the application form in a browser, each applicant in a
// pseudo-terminal of their own, every finished application in the spool.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>

#include "web/child.h"
#include "web/limits.h"
#include "web/options.h"
#include "web/page.h"
#include "web/server.h"

namespace {

constexpr std::string_view kProgram = "vok-app-web";

}  // namespace

int main(int argc, char** argv) {
  using namespace vok;  // main alone stands outside the program's namespace
  const web::Command command = web::parse_options(argc, argv);
  if (std::holds_alternative<web::Help>(command)) return print_answer(kProgram, web::usage(), std::cout, std::cerr);
  if (std::holds_alternative<web::Version>(command))
    return print_answer(kProgram, version_line(kProgram, VOK_VERSION), std::cout, std::cerr);
  if (const auto* error = std::get_if<web::UsageError>(&command))
    return usage_error(kProgram, error->message, std::cerr);
  web::Options options = std::get<web::Options>(command);
  const bool sessions_given = options.max_sessions != 0;
  const web::SessionRoom room = web::session_room();
  if (!sessions_given) options.max_sessions = room.sessions;

  // Each form runs as the server's user: as root, whatever a visitor's form
  // could be made to do would be done as root.
  if (geteuid() == 0)
    std::cerr << "vok-app-web: running as root, so every applicant's form runs as root too; run it as a user of"
                 " its own, as its systemd unit does (DynamicUser=yes)\n";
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
    std::cout << "vok-app-web: listening on " << endpoint.address().to_string() << ':' << endpoint.port() << '\n'
              << "vok-app-web: " << options.max_sessions << " sessions at once at most, "
              << (sessions_given ? std::string("as --max-sessions says")
                                 : "from " + std::to_string(room.memory >> 20) + " MiB of memory and " +
                                       std::to_string(room.descriptors) + " descriptors")
              << std::endl;
    io.run();
  } catch (const std::exception& problem) {
    std::cerr << "vok-app-web: " << problem.what() << '\n';
    return 1;
  }
  return 0;
}
