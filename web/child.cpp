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
#include <vector>

namespace vok::web {

namespace {

// The page is xterm.js: an xterm with 256 colours that takes 24-bit colours,
// in UTF-8. Nothing else of the server's own environment reaches the form
// but the TMPDIR it is given.
constexpr const char* kEnvironment[] = {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=C.UTF-8",
                                        "PATH=/usr/bin:/bin", "VOK_APP_HANDOFF_FD=3"};

constexpr int kHandoffFd = 3;

// Every signal blocked from before the fork until the child has put its
// handlers back to the defaults: a signal in between must not run the
// server's handler (which would tell the server, through its own pipe, that
// the server was signalled).
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &saved_);
  }
  ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t saved_{};
};

[[noreturn]] void run(const std::filesystem::path& program, const std::filesystem::path& dir, int handoff,
                      char* const* environment) {
  // The server ignores SIGPIPE, handles others and blocks them all here; the
  // form inherits none of it.
  for (int number = 1; number < NSIG; ++number) signal(number, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (handoff == kHandoffFd)
    fcntl(handoff, F_SETFD, 0);
  else if (dup2(handoff, kHandoffFd) != kHandoffFd)
    _exit(71);
  close_range(kHandoffFd + 1, ~0U, 0);
  if (chdir(dir.c_str()) != 0) _exit(71);
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  execve(program.c_str(), argv, environment);
  _exit(127);
}

}  // namespace

Child start_form(const std::filesystem::path& program, const std::filesystem::path& dir,
                 const std::filesystem::path& tmpdir) {
  // Made before the fork: the child allocates nothing.
  std::string tmpdir_entry = "TMPDIR=" + tmpdir.string();
  std::vector<char*> environment;
  for (const char* entry : kEnvironment) environment.push_back(const_cast<char*>(entry));
  environment.push_back(tmpdir_entry.data());
  environment.push_back(nullptr);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child child;
  int handoff[2];
  if (pipe2(handoff, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  {
    const SignalsBlocked blocked;
    child.pid = forkpty(&child.master, nullptr, nullptr, &size);
    if (child.pid == 0) run(program, dir, handoff[1], environment.data());
  }
  const int error = errno;
  close(handoff[1]);
  if (child.pid < 0) {
    close(handoff[0]);
    throw std::system_error(error, std::generic_category(), "forkpty");
  }
  child.handoff = handoff[0];
  fcntl(child.handoff, F_SETFL, fcntl(child.handoff, F_GETFL) | O_NONBLOCK);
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
