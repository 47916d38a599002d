// vok-app's command line: its own options, as a table, and what they ask for.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "command_line/command_line.h"

namespace vok {

// What the arguments ask for. The form runs unless one of them ends the
// program at once (help, version, a usage error).
struct CommandLine {
  bool help = false;
  bool version = false;
  // The terminal speaks code page 437 (a BBS terminal), whatever the locale.
  bool cp437 = false;
  // Standard input and output are a telnet connection.
  bool telnet = false;
  // A bulletin board's drop file: the form runs as its door.
  std::optional<std::string> door;
  // A usage error, as vok-app says it; empty when there is none.
  std::string mistake;
};

// The options vok-app takes beside the shared ones, in the order --help lists them.
std::span<const Option> command_options();

// The arguments after the program's name.
CommandLine parse_command_line(std::span<const char* const> args);

// For help, version and a usage error: prints what was asked for (or the
// mistake, on `err`) and gives the exit status. Nothing when the form is to run.
std::optional<int> answer_at_once(const CommandLine& command, std::ostream& out, std::ostream& err);

}  // namespace vok
