// What the three programs share on their command line: -h/--help,
// --version and --, one way of reading their own options, the same words for
// a usage error, and help or version text that is known to have been written.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vok {

// Every usage error, in every program.
inline constexpr int kUsageError = 2;
// --help or --version could not be written (a full disk, a closed pipe).
inline constexpr int kAnswerNotWritten = 1;

// One option of a program's own: `--name`, or `--name VALUE` (also
// `--name=VALUE`) when `value` names what it takes.
struct Option {
  std::string_view name;
  std::string_view value;  // empty: the option takes none
  std::string_view help;   // one line for --help
  int id;
};

struct GivenOption {
  int id;
  std::string value;
};

// What the arguments said. A mistake, when there is one, is all that counts.
struct Arguments {
  bool help = false;
  bool version = false;
  std::vector<GivenOption> options;   // in the order given
  std::vector<std::string> operands;  // "-" is one; everything after "--" is one
  std::string mistake;                // a usage error, without the program's name; empty: none
};

// Reads `args` (those after the program's name) against `table`, with -h,
// --help, --version and -- added. A program that takes no operands gets any
// as a mistake.
Arguments parse_arguments(std::span<const Option> table, std::span<const char* const> args, bool takes_operands);

// The option lines of --help: the table's, then the shared ones.
std::string option_lines(std::span<const Option> table);

// What --version prints.
std::string version_line(std::string_view program, std::string_view version);

// Says `mistake` on `err` with the hint to --help; gives kUsageError.
int usage_error(std::string_view program, std::string_view mistake, std::ostream& err);

// Makes sure what went to `out` was written: `status`, or a line on `err`
// saying why not and kAnswerNotWritten.
int output_written(std::string_view program, std::ostream& out, std::ostream& err, int status);

// Writes `text` (the help or the version) on `out`: 0 once it is written.
int print_answer(std::string_view program, std::string_view text, std::ostream& out, std::ostream& err);

}  // namespace vok
