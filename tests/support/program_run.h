// Another program run to its end, without a terminal: its standard input
// from bytes or a file, its output kept. Every run has a time limit, so a
// program that hangs fails the test instead of hanging it.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vok {

struct CommandOptions {
  std::optional<std::string> input;  // through a pipe; none: from `input_file`
  std::filesystem::path input_file = "/dev/null";
  std::filesystem::path output_file;  // empty: a file kept for `out`
  std::filesystem::path cwd;         // empty: the test's own
  std::vector<std::string> env;      // added to the test's environment
  std::chrono::milliseconds patience{10000};
};

struct CommandResult {
  bool finished = false;  // false: killed at the time limit
  int status = -1;        // exit status; -1 if ended by a signal
  int signal = 0;
  std::string out;        // standard output, which went to a file (unless `output_file`)
  std::string err;
};

// Runs `argv` (argv[0] a path, or a name looked up in PATH).
CommandResult run_command(const std::vector<std::string>& argv, const CommandOptions& options = {});

}  // namespace vok
