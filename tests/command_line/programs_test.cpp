// The three programs speak alike: each run as a process with the shared
// options and the same mistakes, and each answers in the same words and
// with the same statuses, a failed write of its help included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "version.h"

namespace vok {

namespace {

struct Program {
  const char* name;
  const char* path;
};

const Program kPrograms[] = {
    {"vok-app", VOK_APP_PATH},
    {"vok-app-read", VOK_APP_READ},
#ifdef VOK_APP_WEB
    {"vok-app-web", VOK_APP_WEB},
#endif
};

// `P` in a case stands for the program's name.
struct Case {
  const char* name;
  std::vector<std::string> args;
  bool to_full_disk;
  int status;
  std::string out_starts;
  std::string err;
};

const Case kCases[] = {
    {"Help", {"--help"}, false, 0, "Usage: P ", ""},
    {"ShortHelp", {"-h"}, false, 0, "Usage: P ", ""},
    {"Version", {"--version"}, false, 0, "P " + std::string(kVersion) + "\n", ""},
    {"HelpWinsOverVersion", {"--version", "--help"}, false, 0, "Usage: P ", ""},
    {"HelpToAFullDisk", {"--help"}, true, 1, "", "P: cannot write the output: No space left on device\n"},
    {"VersionToAFullDisk", {"--version"}, true, 1, "", "P: cannot write the output: No space left on device\n"},
    {"UnknownOption", {"--colour"}, false, 2, "", "P: unknown option '--colour'\nTry 'P --help'.\n"},
    {"UnknownShortOption", {"-x"}, false, 2, "", "P: unknown option '-x'\nTry 'P --help'.\n"},
    {"AbbreviatedOption", {"--vers"}, false, 2, "", "P: unknown option '--vers'\nTry 'P --help'.\n"},
    {"MistakeWinsOverHelp", {"--help", "--colour"}, false, 2, "", "P: unknown option '--colour'\nTry 'P --help'.\n"},
    {"ValueGivenToAFlag", {"--help=yes"}, false, 2, "", "P: option '--help' takes no value\nTry 'P --help'.\n"},
    {"TerminalCommandShownNotSent", {"--\x1b[2J"}, false, 2, "", "P: unknown option '--\\x1b[2J'\nTry 'P --help'.\n"},
};

// Cases of one program's own options.
struct OwnCase {
  const char* program;
  Case c;
};

const OwnCase kOwnCases[] = {
    {"vok-app", {"Operand", {"Vok-App.Txt"}, false, 2, "", "P: unexpected argument 'Vok-App.Txt'\nTry 'P --help'.\n"}},
    {"vok-app", {"AfterTheEndOfOptions", {"--", "--cp437"}, false, 2, "",
                 "P: unexpected argument '--cp437'\nTry 'P --help'.\n"}},
    {"vok-app", {"Cp437TakesNoValue", {"--cp437=yes"}, false, 2, "", "P: option '--cp437' takes no value\nTry 'P --help'.\n"}},
    {"vok-app-read", {"NoFile", {"--json"}, false, 2, "", "P: no file given\nTry 'P --help'.\n"}},
    {"vok-app-read", {"AfterTheEndOfOptions", {"--", "--help"}, false, 1, "",
                      "P: --help: cannot read: No such file or directory\n"}},
    {"vok-app-web", {"IncompleteOption", {"--spool"}, false, 2, "", "P: option '--spool' needs a value (DIR)\nTry 'P --help'.\n"}},
    {"vok-app-web", {"BadValue", {"--idle=0"}, false, 2, "",
                     "P: --idle: expected a number of seconds from 1, not '0'\nTry 'P --help'.\n"}},
    {"vok-app-web", {"Operand", {"8437"}, false, 2, "", "P: unexpected argument '8437'\nTry 'P --help'.\n"}},
};

std::string named(std::string text, const std::string& program) {
  for (std::size_t at = 0; (at = text.find('P', at)) != std::string::npos; at += program.size()) {
    // Only a P that stands alone is the program's name.
    const bool alone = (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\'') &&
                       (at + 1 == text.size() || text[at + 1] == ':' || text[at + 1] == ' ');
    if (alone) {
      text.replace(at, 1, program);
    } else {
      at -= program.size() - 1;
    }
  }
  return text;
}

void check(const Program& p, const Case& c) {
  SCOPED_TRACE(std::string(p.name) + " " + c.name);
  TempDir dir;
  std::vector<std::string> argv{p.path};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  CommandOptions options;
  options.cwd = dir.path();
  if (c.to_full_disk) options.output_file = "/dev/full";
  const CommandResult ran = run_command(argv, options);
  EXPECT_EQ(ran.status, c.status);
  const std::string out_starts = named(c.out_starts, p.name);
  EXPECT_EQ(ran.out.substr(0, out_starts.size()), out_starts);
  if (out_starts.empty()) {
    EXPECT_EQ(ran.out, "");
  }
  const std::string err = named(c.err, p.name);
  EXPECT_EQ(ran.err, err);
  EXPECT_EQ(dir.listing(), "") << "the program wrote a file";
}

TEST(ThreePrograms, AnswerTheSharedOptionsAndMistakesAlike) {
  for (const Program& p : kPrograms)
    for (const Case& c : kCases) check(p, c);
}

TEST(ThreePrograms, AnswerTheirOwnOptionsInTheSameWords) {
  for (const OwnCase& own : kOwnCases)
    for (const Program& p : kPrograms)
      if (p.name == std::string(own.program)) check(p, own.c);
}

}  // namespace

}  // namespace vok
