#include "tests/support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "tests/support/temp_dir.h"

namespace vok {

CommandResult run_command(const std::vector<std::string>& argv, const CommandOptions& options) {
  TempDir kept;
  const std::filesystem::path out = kept / "out";
  const std::filesystem::path err = kept / "err";
  int in_pipe[2] = {-1, -1};
  if (options.input && ::pipe2(in_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");

  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) {
    for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGPIPE, SIGCHLD}) ::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // No terminal at all: a session of its own with none.
    ::setsid();
    const int in = options.input ? in_pipe[0] : ::open(options.input_file.c_str(), O_RDONLY);
    ::dup2(in, STDIN_FILENO);
    const std::filesystem::path& to = options.output_file.empty() ? out : options.output_file;
    ::dup2(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
    ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(126);
    for (const std::string& e : options.env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  if (options.input) {
    ::close(in_pipe[0]);
    // Small scripts only: they fit in the pipe, so this never waits on the
    // child; one that has already ended must not end the test.
    struct sigaction ignore {}, saved {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &saved);
    const ssize_t ignored = ::write(in_pipe[1], options.input->data(), options.input->size());
    (void)ignored;
    ::sigaction(SIGPIPE, &saved, nullptr);
    ::close(in_pipe[1]);
  }

  CommandResult r;
  const auto until = std::chrono::steady_clock::now() + options.patience;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) {
      r.finished = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= until) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  r.out = kept.read("out");
  r.err = kept.read("err");
  return r;
}

}  // namespace vok
