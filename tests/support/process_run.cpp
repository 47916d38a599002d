#include "tests/support/process_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace vok {

Ran run_process(const ProcessRun& run) {
  TempDir captured;
  const std::string out = run.to ? run.to->string() : (captured / "out").string();
  const std::string err = (captured / "err").string();
  std::string in = "/dev/null";
  if (run.input) {
    captured.write("in", *run.input);
    in = (captured / "in").string();
  }
  std::string program = run.program.string();
  std::vector<std::string> args = run.args;
  std::vector<char*> argv{program.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int i = ::open(in.c_str(), O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (i < 0 || o < 0 || e < 0 || ::dup2(i, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 ||
        ::chdir(run.cwd.c_str()) != 0)
      ::_exit(126);
    // A program that hangs is ended, and fails the test, instead of hanging it.
    ::alarm(10);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return {-1, "", captured.read("err")};
  return {WEXITSTATUS(status), run.to ? "" : captured.read("out"), captured.read("err")};
}

}  // namespace vok
