// The group's side at scale: the real vok-app-read over a spool of 10,000
// applications laid out as the web server lays them out, printing its table
// (wall time, the process included), and --follow on the same spool, idle:
// the processor time it takes while nothing arrives.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/expected_sections.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace vok {

namespace {

namespace fs = std::filesystem;
constexpr int kApplications = 10'000;

// The spool, made once: every tenth application applies for three positions.
const TempDir& spool() {
  static const TempDir dir;
  static const bool made = [] {
    const TempDir& d = dir;
    const std::string plain = expected::header("Ann Example", "AcidByte", "17");
    const std::string three = plain + expected::coder_section(Given{}) + expected::musician_section(Given{}) +
                              expected::txt_section(Given{});
    char name[32];
    for (int i = 0; i < kApplications; ++i) {
      // Sessions a few seconds apart over a day and more.
      const int s = i * 9;
      std::snprintf(name, sizeof name, "2027%04d-%02d%02d%02d-A%05d", 104 + s / 86400, s / 3600 % 24, s / 60 % 60,
                    s % 60, i);
      fs::create_directory(d.path() / name);
      std::ofstream(d.path() / name / "Vok-App.Txt", std::ios::binary) << (i % 10 == 0 ? three : plain);
    }
    std::ofstream(d.path() / "sessions.log") << "one line a session\n";
    return true;
  }();
  (void)made;
  return dir;
}

// Starts vok-app-read with `args`, its output to /dev/null or to `out`.
pid_t start(const std::vector<std::string>& args, int out = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  std::vector<char*> argv{const_cast<char*>(VOK_APP_READ)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn(&pid, VOK_APP_READ, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The processor time `pid` has taken so far, in clock ticks.
long ticks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  std::getline(in, field, ')');  // past the name, which may hold blanks
  for (int i = 0; i < 12; ++i) in >> field;
  long user = 0, system = 0;
  in >> user >> system;
  return user + system;
}

void TableOfTenThousand(benchmark::State& state) {
  const std::string dir = spool().path().string();
  for (auto _ : state) {
    const pid_t pid = start({"--table", dir});
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("vok-app-read failed");
  }
  state.counters["applications"] = kApplications;
}
BENCHMARK(TableOfTenThousand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void FollowIdle(benchmark::State& state) {
  const std::string dir = spool().path().string();
  for (auto _ : state) {
    const pid_t pid = start({"--follow", "--json", dir});
    std::this_thread::sleep_for(std::chrono::seconds(1));  // past its start
    const long before = ticks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    state.counters["idle_ticks_in_2s"] = static_cast<double>(ticks(pid) - before);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}
BENCHMARK(FollowIdle)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// From a file's rename into a new session directory of the big spool to its
// JSON line on the follower's output.
void FollowLatency(benchmark::State& state) {
  const fs::path dir = spool().path();
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return;
  const pid_t pid = start({"--follow", "--json", dir.string()}, pipe_fds[1]);
  close(pipe_fds[1]);
  std::this_thread::sleep_for(std::chrono::seconds(1));  // past its start
  const std::string bytes = expected::header("Late", "", "1");
  int n = 0;
  for (auto _ : state) {
    char name[32];
    std::snprintf(name, sizeof name, "20270110-000000-L%05d", n++);
    fs::create_directory(dir / name);
    std::ofstream(dir / name / ".Vok-App.Txt.k3J9aQ", std::ios::binary) << bytes;
    const auto before = std::chrono::steady_clock::now();
    fs::rename(dir / name / ".Vok-App.Txt.k3J9aQ", dir / name / "Vok-App.Txt");
    for (char c = 0; c != '\n';)
      if (read(pipe_fds[0], &c, 1) != 1) break;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
    fs::remove_all(dir / name);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  close(pipe_fds[0]);
}
BENCHMARK(FollowLatency)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(100);

}  // namespace

}  // namespace vok

BENCHMARK_MAIN();
