// A program run as a process, as a shell runs it: its arguments, a folder,
// standard input from a file, standard output to a file or to a device
// such as /dev/full; what it said and how it ended.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vok {

struct ProcessRun {
  std::filesystem::path program;
  std::vector<std::string> args;
  std::filesystem::path cwd = ".";
  std::optional<std::string> input;        // standard input's bytes; none: /dev/null
  std::optional<std::filesystem::path> to;  // standard output there (a device); none: captured
};

struct Ran {
  int status;  // the exit status; -1 when it did not exit (a signal, 10 s passed)
  std::string out, err;
};

// Runs it to its end; one that hangs is ended after 10 s.
Ran run_process(const ProcessRun& run);

}  // namespace vok
