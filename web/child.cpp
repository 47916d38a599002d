#include "web/child.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace vok::web {

namespace {

// The page is xterm.js: an xterm with 256 colours that takes 24-bit colours,
// in UTF-8. Nothing else of the server's own environment reaches the form.
char* const kEnvironment[] = {
    const_cast<char*>("TERM=xterm-256color"), const_cast<char*>("COLORTERM=truecolor"),
    const_cast<char*>("LANG=C.UTF-8"), const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};

[[noreturn]] void run(const std::filesystem::path& program, const std::filesystem::path& dir) {
  // The server ignores SIGPIPE and may block signals; the form must not inherit either.
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  close_range(3, ~0U, 0);
  if (chdir(dir.c_str()) != 0) _exit(71);
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  execve(program.c_str(), argv, kEnvironment);
  _exit(127);
}

}  // namespace

Child start_form(const std::filesystem::path& program, const std::filesystem::path& dir) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child child;
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid < 0) throw std::system_error(errno, std::generic_category(), "forkpty");
  if (child.pid == 0) run(program, dir);
  fcntl(child.master, F_SETFD, FD_CLOEXEC);
  fcntl(child.master, F_SETFL, fcntl(child.master, F_GETFL) | O_NONBLOCK);
  return child;
}

std::filesystem::path find_program(const std::filesystem::path& name) {
  if (name.string().find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    const auto colon = dirs.find(':');
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(0, colon)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    dirs = colon == std::string_view::npos ? "" : dirs.substr(colon + 1);
  }
  return "";
}

}  // namespace vok::web
