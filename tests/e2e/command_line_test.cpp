// The command line: help and the version are printed and a usage error is
// one line on standard error, all without the terminal touched: its modes
// never change and nothing but the text reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"
#include "version.h"

namespace vok {

namespace {

struct Invocation {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out_starts;  // standard output begins with this
  std::string err;         // standard error, exactly
};

void PrintTo(const Invocation& i, std::ostream* os) { *os << i.name; }

const std::string kTry = "'\nTry 'vok-app --help'.\n";

const Invocation kInvocations[] = {
    {"Help", {"--help"}, 0, "Usage: vok-app [OPTION]\n", ""},
    {"Version", {"--version"}, 0, "vok-app " + std::string(kVersion) + "\n", ""},
    {"HelpBeforeAnotherOption", {"--help", "--version"}, 0, "Usage: vok-app", ""},
    {"UnknownOption", {"--colour"}, 2, "", "vok-app: unknown option '--colour" + kTry},
    {"Operand", {"Vok-App.Txt"}, 2, "", "vok-app: unexpected argument 'Vok-App.Txt" + kTry},
    {"ShortHelp", {"-h"}, 0, "Usage: vok-app [OPTION]\n", ""},
    {"EmptyArgument", {""}, 2, "", "vok-app: unexpected argument '" + kTry},
    {"UnknownAfterHelp", {"--help", "x"}, 2, "", "vok-app: unexpected argument 'x" + kTry},
    // A terminal command in an argument is shown, not sent.
    {"TerminalCommand", {"\x1b]0;t\a\x1b[2J"}, 2, "",
     "vok-app: unexpected argument '\\x1b]0;t\\x07\\x1b[2J" + kTry},
};

// Runs vok-app with `args` in its own terminal, in `dir`.
void start_with(PtySession& session, const TempDir& dir, const std::vector<std::string>& args) {
  PtyOptions options;
  options.args = args;
  options.cwd = dir.path();
  options.stderr_apart = true;
  session.start(options);
}

class CommandLine : public testing::TestWithParam<Invocation> {};

TEST_P(CommandLine, AnswersAtOnceAndLeavesTheTerminalAlone) {
  const Invocation& inv = GetParam();
  TempDir dir;
  PtySession session(VOK_APP_PATH);
  start_with(session, dir, inv.args);
  ASSERT_TRUE(session.wait_exit());
  EXPECT_EQ(session.exit_status(), inv.status);
  EXPECT_TRUE(session.modes_restored());
  // Through the terminal, each line end is CR LF.
  std::string out = session.output();
  for (std::size_t at = 0; (at = out.find("\r\n", at)) != std::string::npos;) out.erase(at, 1);
  EXPECT_EQ(out.substr(0, inv.out_starts.size()), inv.out_starts);
  if (inv.out_starts.empty()) {
    EXPECT_EQ(out, "");
  }
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << "the program sent an escape sequence";
  EXPECT_EQ(session.error_output(), inv.err);
  EXPECT_TRUE(dir.listing().empty()) << "the program wrote a file";
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine, testing::ValuesIn(kInvocations),
                         [](const auto& info) { return std::string(info.param.name); });

// --help lists every option once, each with its line.
TEST(CommandLineHelp, ListsEveryOption) {
  TempDir dir;
  PtySession session(VOK_APP_PATH);
  start_with(session, dir, {"--help"});
  ASSERT_TRUE(session.wait_exit());
  const std::string& out = session.output();
  for (const Option& o : command_options()) {
    const std::string named = std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value));
    const std::size_t at = out.find("  " + named + " ");
    ASSERT_NE(at, std::string::npos) << o.name;
    EXPECT_EQ(out.find(std::string(o.help) + "\r\n", at), out.find_first_not_of(' ', at + 2 + named.size()))
        << o.name;
  }
}

}  // namespace

}  // namespace vok
