#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "reader/command.h"
#include "tests/reader/file_bytes.h"
#include "tests/reader/synthetic_layout.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

using namespace std::string_literals;

struct Ran {
  int status;
  std::string out, err;
};

Ran run(const std::vector<std::string>& args, const Layout& layout = {}) {
  std::ostringstream out, err;
  const int status = read_applications(args, out, err, layout);
  return {status, out.str(), err.str()};
}

class Command : public ::testing::Test {
 protected:
  TempDir dir;
  std::string good = header_bytes("Ann", "Byte", "17");
  std::string good_text = header_text("Ann", "Byte", "17");

  std::string put(const std::string& name, const std::string& bytes) {
    dir.write(name, bytes);
    return (dir / name).string();
  }
};

TEST_F(Command, PrintsEachFileUnderItsName) {
  const std::string a = put("a", good);
  const std::string b = put("b", header_bytes("Bo"));
  const Ran r = run({a, b});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "==> " + a + " <==\n" + good_text + "\n\n==> " + b + " <==\n" + header_text("Bo") + "\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(Command, NamesEachFileThatFailsAndReadsTheOthers) {
  const std::string a = put("a", good);
  const std::string cut = put("cut", good.substr(0, kNameAt + 26));
  const std::string missing = (dir / "missing").string();
  const std::string b = put("b", good);
  const Ran r = run({a, cut, missing, dir.path().string(), b});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "==> " + a + " <==\n" + good_text + "\n\n==> " + b + " <==\n" + good_text + "\n");
  EXPECT_EQ(r.err, "vok-app-read: " + cut +
                       ": offset " + std::to_string(kNameAt + 26) + ": expected the rest of field name (" +
                       std::to_string(file_layout::detail("name").width) +
                       " bytes) in the header, found the end of the file\n"
                       "vok-app-read: " + missing + ": cannot read: No such file or directory\n"
                       "vok-app-read: " + dir.path().string() + ": not a regular file\n");
}

TEST_F(Command, ALongFileStopsMatchingWhereItsExtraBytesBegin) {
  const std::string a = put("a", good + std::string(1 << 20, 'x'));
  const Ran r = run({a});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("vok-app-read: " + a + ": offset " + std::to_string(kHeaderSize) +
                            ": expected the end of the file or ",
                        0),
            0u)
      << r.err;
}

TEST_F(Command, JsonIsOneLineAFile) {
  const std::string a = put("a", good);
  const std::string bad = put("bad", good + "x");
  const std::string b = put("b", header_bytes("", "", "1"));
  const Ran r = run({"--json", a, bad, b});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "{\"file\":\"" + a + R"(","name":"Ann","handle":"Byte","age":"17","positions":[],"sections":{}})" +
                       "\n{\"file\":\"" + b +
                       R"(","name":"","handle":"","age":"1","positions":[],"sections":{}})" + "\n");
  EXPECT_EQ(r.err.rfind("vok-app-read: " + bad + ": offset " + std::to_string(kHeaderSize) +
                            ": expected the end of the file or ",
                        0),
            0u)
      << r.err;
}

TEST_F(Command, ReadsAgainstTheLayoutItIsGiven) {
  using namespace synthetic;
  const std::string a = put("a", head("Ann") + beta("Jazz", "Yes"));
  const Ran r = run({"--json", a}, kLayout);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{\"file\":\"" + a +
                       R"(","name":"Ann","positions":["mus"],"sections":{"mus":{"musictaste":"Jazz","midiform":true}}})"
                       "\n");
}

TEST_F(Command, UsageErrors) {
  const std::string a = put("a", good);
  struct Case {
    std::vector<std::string> args;
    std::string err_start;
  };
  for (const Case& c : std::vector<Case>{
           {{}, "vok-app-read: no file given\nUsage: vok-app-read [--json] FILE...\n"},
           {{"--json"}, "vok-app-read: no file given\n"},
           {{a, "--jsno"}, "vok-app-read: unknown option '--jsno'\nTry 'vok-app-read --help'.\n"},
           {{"-j", a}, "vok-app-read: unknown option '-j'\n"},  // "-" alone is standard input
       }) {
    const Ran r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.err_start;
    EXPECT_EQ(r.out, "") << c.err_start;
    EXPECT_EQ(r.err.rfind(c.err_start, 0), 0u) << r.err;
  }
}

TEST_F(Command, HelpGoesToStandardOutput) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h", "x"}, {"x", "--help"}}) {
    const Ran r = run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: vok-app-read [--json] FILE...\n", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(Command, AfterADoubleDashEveryArgumentIsAFile) {
  const Ran r = run({"--", "--json"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "vok-app-read: --json: cannot read: No such file or directory\n");
}

}  // namespace

}  // namespace vok
