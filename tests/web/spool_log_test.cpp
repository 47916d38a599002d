// sessions.log written by several servers at once, each a process of its
// own, as many instances on one spool write it: the turnover to
// sessions.log.1 happens once, whoever finds the log full first, and every
// line stands whole in one of the two files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/support/temp_dir.h"
#include "web/spool.h"

namespace vok {

namespace {

std::vector<std::string> lines_of(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(WebSpoolLog, ServersThatTurnTheLogOverAtOnceLoseNoLine) {
  // About 100 bytes a line: the lines fill the log once and half again, so
  // that it turns over exactly once and the older file keeps what it held.
  constexpr std::uint64_t kLimit = 64 * 1024;
  constexpr int kRounds = 10;
  for (const int servers : {2, 4}) {
    const int lines_each = static_cast<int>(kLimit * 3 / 2 / 100) / servers;
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(std::to_string(servers) + " servers, round " + std::to_string(round));
      TempDir dir;
      const web::Spool spool(dir.path(), kLimit);
      const auto at = web::Clock::now();
      std::vector<pid_t> writers;
      for (int server = 0; server < servers; ++server) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
          int failed = 0;
          for (int line = 0; line < lines_each; ++line) {
            try {
              spool.log(at, at, "20261224-134501-Ab12Cd", "192.0.2." + std::to_string(server),
                        "server " + std::to_string(server) + " line " + std::to_string(line));
            } catch (...) {
              failed = 1;
            }
          }
          _exit(failed);
        }
        writers.push_back(pid);
      }
      for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_EQ(status, 0) << "a line could not be written";
      }
      const auto older = lines_of(dir.path() / "sessions.log.1");
      const auto newer = lines_of(dir.path() / "sessions.log");
      EXPECT_FALSE(older.empty()) << "the log never turned over";
      // Each server's lines in the order it wrote them, none twice, none lost.
      std::map<std::string, int> next_line;
      const std::string prefix = web::utc_time(at) + ' ' + web::utc_time(at) + " 20261224-134501-Ab12Cd from 192.0.2.";
      for (const auto* file : {&older, &newer})
        for (const std::string& line : *file) {
          ASSERT_TRUE(line.starts_with(prefix)) << line;
          const auto server = line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size());
          EXPECT_EQ(line, prefix + server + " server " + server + " line " + std::to_string(next_line[server]++));
        }
      for (int server = 0; server < servers; ++server)
        EXPECT_EQ(next_line[std::to_string(server)], lines_each) << "server " << server;
    }
  }
}

}  // namespace

}  // namespace vok
