#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "reader/command.h"
#include "tests/reader/arrival.h"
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
    arrived_at(dir / name);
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
  const Ran r = run({a, cut, missing, "/dev/null", b});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "==> " + a + " <==\n" + good_text + "\n\n==> " + b + " <==\n" + good_text + "\n");
  EXPECT_EQ(r.err, "vok-app-read: " + cut +
                       ": offset " + std::to_string(kNameAt + 26) + ": expected the rest of field name (" +
                       std::to_string(file_layout::detail("name").width) +
                       " bytes) in the header, found the end of the file\n"
                       "vok-app-read: " + missing + ": cannot read: No such file or directory\n"
                       "vok-app-read: /dev/null: not a regular file\n");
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

TEST_F(Command, JsonIsOneLineAnInput) {
  const std::string a = put("a", good);
  // A byte in the name's padding, past the zero that ends "Ann".
  const std::size_t stray = kNameAt + 4;
  const std::string bad = put("bad", good.substr(0, stray) + "?" + good.substr(stray + 1));
  const std::string b = put("b", header_bytes("", "", "1"));
  const Ran r = run({"--json", a, bad, "/dev/null", b});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "{\"file\":\"" + a + "\"," + kArrivedJson +
                       R"(,"name":"Ann","handle":"Byte","age":"17","positions":[],"sections":{}})" + "\n" +
                       "{\"file\":\"" + bad + "\"," + kArrivedJson +
                       R"(,"error":"offset )" + std::to_string(stray) +
                       R"(: expected only zero bytes after the text of field name in the header, )"
                       R"(found '?'","offset":)" + std::to_string(stray) + R"(,"expected":"only zero bytes after the text of field name in the )"
                       R"(header","found":"'?'"})" "\n"
                       R"({"file":"/dev/null","error":"not a regular file"})" "\n"
                       "{\"file\":\"" + b + "\"," + kArrivedJson +
                       R"(,"name":"","handle":"","age":"1","positions":[],"sections":{}})" + "\n");
  EXPECT_EQ(r.err, "vok-app-read: " + bad +
                       ": offset " + std::to_string(stray) + ": expected only zero bytes after the text of field name in the header, found '?'\n"
                       "vok-app-read: /dev/null: not a regular file\n");
}

// A file whose line ends a mailer turned into LF and that got a signature:
// every form gives the answers and names what was mended.
TEST_F(Command, AMendedFileSaysWhatWasMendedInEveryForm) {
  std::string mailed = good;
  for (std::size_t at = 0; (at = mailed.find("\r\n", at)) != std::string::npos;) mailed.erase(at, 1);
  const std::string a = put("a", mailed + "\n-- \nAnn\n");
  const std::string mended = "line ends LF instead of CR LF; 9 bytes of text after the last section";

  const Ran text = run({a});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out, "==> " + a + " <==\n(repaired: " + mended + ")\n" + good_text + "\n");
  EXPECT_EQ(text.err, "");

  const Ran json = run({"--json", a});
  EXPECT_EQ(json.out, "{\"file\":\"" + a + "\"," + kArrivedJson +
                          R"(,"name":"Ann","handle":"Byte","age":"17","positions":[],"sections":{},)"
                          R"("repaired":["line ends LF instead of CR LF","9 bytes of text after the last section"]})"
                          "\n");

  // The sections' answers, empty, between the positions and the repairs.
  const Ran csv = run({"--csv", a});
  const std::string header = csv.out.substr(0, csv.out.find("\r\n"));
  const auto answers = static_cast<std::size_t>(std::count(header.begin(), header.end(), '.'));
  EXPECT_EQ(csv.out.substr(header.size() + 2),
            a + ",2027-01-04 13:45:01,Ann,Byte,17,No,No,No,No,No,No" + std::string(answers + 1, ',') + mended + ",\r\n");
}

TEST_F(Command, ReadsAgainstTheLayoutItIsGiven) {
  using namespace synthetic;
  const std::string a = put("a", head("Ann") + beta("Jazz", "Yes"));
  const Ran r = run({"--json", a}, kLayout);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{\"file\":\"" + a + "\"," + kArrivedJson +
                       R"(,"name":"Ann","positions":["mus"],"sections":{"mus":{"musictaste":"Jazz","midiform":true}}})"
                       "\n");
}

TEST_F(Command, UsageErrors) {
  const std::string a = put("a", good);
  struct Case {
    std::vector<std::string> args;
    std::string err_start;
  };
  for (const Case& c : std::vector<Case>{
           {{}, "vok-app-read: no file given\nTry 'vok-app-read --help'.\n"},
           {{"--json"}, "vok-app-read: no file given\nTry 'vok-app-read --help'.\n"},
           {{"--json", "--csv", a}, "vok-app-read: --json, --table and --csv: choose one\n"},
           {{"--follow", a}, "vok-app-read: --follow watches directories: '" + a + "' is not one\n"},
           {{"--follow", "-"}, "vok-app-read: --follow watches directories: '-' is not one\n"},
           // An address sendmail would take as an option, or as two.
           {{"--mail", "-oQ/tmp@x", a}, "vok-app-read: --mail takes one plain address (local@domain), not '-oQ/tmp@x'\n"},
           {{"--mail=a@b, c@d", a}, "vok-app-read: --mail takes one plain address (local@domain), not 'a@b, c@d'\n"},
           {{"--mail", "group", a}, "vok-app-read: --mail takes one plain address (local@domain), not 'group'\n"},
           {{"--mail", "a@b\nBcc: c@d", a}, "vok-app-read: --mail takes one plain address (local@domain), not 'a@b\\x0aBcc: c@d'\n"},
           {{"--mail", "g@example.org", "--json", a}, "vok-app-read: --mail sends the text: not with --json, --table or --csv\n"},
           {{a, "--jsno"}, "vok-app-read: unknown option '--jsno'\nTry 'vok-app-read --help'.\n"},
           {{"-j", a}, "vok-app-read: unknown option '-j'\n"},  // "-" alone is standard input
       }) {
    const Ran r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.err_start;
    EXPECT_EQ(r.out, "") << c.err_start;
    EXPECT_EQ(r.err.rfind(c.err_start, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - std::string_view("\nTry 'vok-app-read --help'.\n").size()) << r.err;
  }
}

TEST_F(Command, HelpGoesToStandardOutput) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h", "x"}, {"x", "--help"}}) {
    const Ran r = run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: vok-app-read [--json | --table | --csv | --mail ADDRESS] [--follow] FILE|SPOOL...\n", 0), 0u)
        << r.out;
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
