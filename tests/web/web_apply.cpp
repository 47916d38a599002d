// Types a whole application through a running vok-app-web, as Chromium
// would send it, and checks the file that lands in the spool: for the
// package test, which starts the installed server the way its unit does.
//   web_apply PORT SPOOL
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/web/application.h"
#include "tests/web/web_client.h"
#include "tests/web/web_server.h"

namespace {

int fail(const std::string& why) {
  std::fprintf(stderr, "web_apply: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vok;  // main alone stands outside the program's namespace
  if (argc != 3) return fail("usage: web_apply PORT SPOOL");
  const auto port = static_cast<unsigned short>(std::atoi(argv[1]));
  const std::filesystem::path spool = argv[2];

  WebClient client(port, {}, kChromiumOffer);
  if (!client.opened()) return fail("the server refused the session");
  if (!client.compressed()) return fail("the server did not compress the stream");
  std::string expected;
  if (auto typed = type_application(client, expected); !typed) return fail(typed.message());
  if (!client.wait_closed()) return fail("the session never closed");
  if (client.close_reason() != "application received")
    return fail("the session closed with '" + client.close_reason() + "'");

  std::vector<std::filesystem::path> files;
  for (const auto& dir : session_dirs_in(spool)) files.push_back(dir / "Vok-App.Txt");
  if (files.size() != 1) return fail("the spool holds " + std::to_string(files.size()) + " sessions, not 1");
  const std::string written = read_file(files[0]);
  if (written != expected)
    return fail(files[0].string() + " has " + std::to_string(written.size()) + " bytes, not the " +
                std::to_string(expected.size()) + " typed");
  std::printf("applied through the server: %zu bytes in %s\n", written.size(), files[0].c_str());
  return 0;
}
