// Reading a program's arguments against its table: the shared options,
// values in both spellings, operands, and each usage error in its words.
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vok {

namespace {

enum { kFlag, kValued };

constexpr Option kTable[] = {
    {"--flag", "", "a flag", kFlag},
    {"--valued", "DIR", "takes a folder", kValued},
};

struct Case {
  std::vector<const char*> args;
  bool takes_operands;
  std::string said;  // what was read, as below; or the mistake
};

// What was read, in one line: help, version, each option with its value,
// each operand.
std::string shown(const Arguments& a) {
  if (!a.mistake.empty()) return a.mistake;
  std::string s;
  if (a.help) s += "help ";
  if (a.version) s += "version ";
  for (const GivenOption& o : a.options) s += (o.id == kFlag ? "flag" : "valued=" + o.value) + " ";
  for (const std::string& o : a.operands) s += "[" + o + "] ";
  return s;
}

TEST(ParseArguments, ReadsEachFormAndNamesEachMistake) {
  const Case cases[] = {
      {{}, false, ""},
      {{"-h"}, false, "help "},
      {{"--help"}, false, "help "},
      {{"--version"}, false, "version "},
      {{"--version", "--help"}, false, "help version "},
      {{"--flag"}, false, "flag "},
      {{"--valued", "a b"}, false, "valued=a b "},
      {{"--valued=a=b"}, false, "valued=a=b "},
      {{"--valued="}, false, "valued= "},
      {{"--valued", "--flag"}, false, "valued=--flag "},  // a value may look like an option
      {{"--flag", "--valued", "x", "--flag"}, false, "flag valued=x flag "},
      {{"file", "-", "--flag"}, true, "flag [file] [-] "},
      {{"--", "--help", "-"}, true, "[--help] [-] "},
      {{"--", ""}, true, "[] "},
      {{"--flag", "--", "--flag"}, true, "flag [--flag] "},
      // The mistakes.
      {{"--nope"}, false, "unknown option '--nope'"},
      {{"-x"}, true, "unknown option '-x'"},
      {{"--fla"}, false, "unknown option '--fla'"},  // no abbreviations
      {{"--help", "--nope"}, false, "unknown option '--nope'"},
      {{"--nope=1"}, false, "unknown option '--nope'"},
      {{"--valued"}, false, "option '--valued' needs a value (DIR)"},
      {{"--flag=1"}, false, "option '--flag' takes no value"},
      {{"--help=1"}, false, "option '--help' takes no value"},
      {{"--version="}, false, "option '--version' takes no value"},
      {{"file"}, false, "unexpected argument 'file'"},
      {{""}, false, "unexpected argument ''"},
      {{"--", "--flag"}, false, "unexpected argument '--flag'"},
      // What an argument holds is shown, never sent to the terminal.
      {{"--\x1b]0;t\a"}, false, "unknown option '--\\x1b]0;t\\x07'"},
      {{"\x1b[2J"}, false, "unexpected argument '\\x1b[2J'"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const char* a : c.args) line += std::string("'") + a + "' ";
    EXPECT_EQ(shown(parse_arguments(kTable, c.args, c.takes_operands)), c.said) << line;
  }
}

TEST(OptionLines, ListTheTableThenTheSharedOptionsInOneColumnWrappedToTheTerminal) {
  EXPECT_EQ(option_lines(kTable),
            "  --flag        a flag\n"
            "  --valued DIR  takes a folder\n"
            "  -h, --help    print this help and exit\n"
            "  --version     print the version and exit\n"
            "  --            end of the options: every argument after it is an operand\n");
  constexpr Option kLong[] = {
      {"--a-long-option-name", "SECONDS", "the help of an option that is too long for one line of a terminal", 0}};
  const std::string lines = option_lines(kLong);
  EXPECT_EQ(lines.substr(0, lines.find("  -h")),
            "  --a-long-option-name SECONDS  the help of an option that is too long for one\n"
            "                                line of a terminal\n");
  std::istringstream each(lines);
  for (std::string line; std::getline(each, line);) EXPECT_LE(line.size(), 79u) << line;
}

TEST(Answers, AUsageErrorHintsAtHelpAndAFailedWriteIsSaid) {
  std::ostringstream err;
  EXPECT_EQ(usage_error("prog", "unknown option '-x'", err), kUsageError);
  EXPECT_EQ(err.str(), "prog: unknown option '-x'\nTry 'prog --help'.\n");

  std::ostringstream out, quiet;
  EXPECT_EQ(print_answer("prog", version_line("prog", "1.2.3"), out, quiet), 0);
  EXPECT_EQ(out.str(), "prog 1.2.3\n");
  EXPECT_EQ(quiet.str(), "");

  std::ostringstream broken, said;
  broken.setstate(std::ios::badbit);
  EXPECT_EQ(print_answer("prog", "text", broken, said), kAnswerNotWritten);
  EXPECT_EQ(said.str().rfind("prog: cannot write the output", 0), 0u) << said.str();
}

}  // namespace

}  // namespace vok
