// The installed program as a user runs it: a folder of received files, the
// real binary, its standard output, standard error and exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include <string>
#include <vector>

#include "tests/reader/arrival.h"
#include "tests/reader/file_bytes.h"
#include "tests/support/expected_sections.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "version.h"

namespace vok {

namespace {

namespace fs = std::filesystem;

// Runs vok-app-read with `args` in `folder`, its standard input `input`
// (none: /dev/null).
CommandResult run_reader(const TempDir& folder, const std::vector<std::string>& args,
                         const std::optional<std::string>& input = {}) {
  std::vector<std::string> argv{VOK_APP_READ};
  argv.insert(argv.end(), args.begin(), args.end());
  CommandOptions options;
  options.input = input;
  options.cwd = folder.path();
  return run_command(argv, options);
}

// The byte of Vok-Apcc.Txt's name padding that is not zero.
constexpr std::size_t kDamagedAt = kNameAt + 5;

class Binary : public ::testing::Test {
 protected:
  TempDir received;
  void SetUp() override {
    received.write("Vok-Apaa.Txt", header_bytes("Ann Example", "AcidByte", "17"));
    received.write("Vok-Apbb.Txt", header_bytes("Bo", "", "9"));
    std::string damaged = header_bytes("Cy", "Cyan", "20");
    damaged[kDamagedAt] = '?';
    received.write("Vok-Apcc.Txt", damaged);
    received.write("notes.txt", "call Ann back\n");
    for (const char* name : {"Vok-Apaa.Txt", "Vok-Apbb.Txt", "Vok-Apcc.Txt"}) arrived_at(received / name);
  }
};

TEST_F(Binary, ReadsAFolderAsTextAndNamesTheDamagedFiles) {
  const CommandResult r = run_reader(received, {"Vok-Apaa.Txt", "Vok-Apbb.Txt", "Vok-Apcc.Txt", "notes.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "==> Vok-Apaa.Txt <==\n" + header_text("Ann Example", "AcidByte", "17") +
                       "\n\n==> Vok-Apbb.Txt <==\n" + header_text("Bo", "", "9") + "\n");
  EXPECT_EQ(r.err,
            "vok-app-read: Vok-Apcc.Txt: offset " + std::to_string(kDamagedAt) +
                ": expected only zero bytes after the text of field name "
                "in the header, found '?'\n"
                "vok-app-read: notes.txt: offset 0: expected ' ' of \"               VoK aPPLi...\" in the header, "
                "found 'c'\n");
}

TEST_F(Binary, TurnsAFolderIntoJsonLines) {
  const CommandResult r = run_reader(received, {"--json", "Vok-Apaa.Txt", "Vok-Apbb.Txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            R"({"file":"Vok-Apaa.Txt",)" + kArrivedJson +
                R"(,"name":"Ann Example","handle":"AcidByte","age":"17","positions":[],"sections":{}})"
                "\n"
                R"({"file":"Vok-Apbb.Txt",)" + kArrivedJson +
                R"(,"name":"Bo","handle":"","age":"9","positions":[],"sections":{}})"
                "\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(Binary, GivesEachSectionsAnswersAndNamesADamagedOne) {
  const std::string coder = expected::coder_section(Given{{{"otherlang", "Perl"}}, {"basic"}});
  received.write("Vok-Apdd.Txt", expected::header("Di", "", "") + coder);
  const std::size_t basic = answer_at(coder, "Basic : ");
  received.write("Vok-Apee.Txt", expected::header("Ed", "", "") + coder.substr(0, basic) + "Yse");
  arrived_at(received / "Vok-Apdd.Txt");
  arrived_at(received / "Vok-Apee.Txt");
  const CommandResult r = run_reader(received, {"--json", "Vok-Apdd.Txt", "Vok-Apee.Txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            R"({"file":"Vok-Apdd.Txt",)" + kArrivedJson +
                R"(,"name":"Di","handle":"","age":"","positions":["cod"],"sections":{"cod":{)"
            R"("basic":true,"pasc":false,"c":false,"asmbl":false,"otherlang":"Perl","codingtime":"",)"
            R"("demos":false,"comms":false,"cracks":false,"otherprogs":"",)"
            R"("prevcodergroupA":"","prevcodergroupB":"","prevcodergroupC":"",)"
            R"("coderreleasesA":"","coderreleasesB":"","coderreleasesC":"",)"
            R"("coderideasA":"","coderideasB":"","coderideasC":""}}})"
            "\n"
            R"({"file":"Vok-Apee.Txt",)" + kArrivedJson +
                R"(,"error":"offset )" + std::to_string(kHeaderSize + basic + 1) +
                R"(: expected \"Yes\" or \"No\" for flag basic in the coder section, found 's'",)"
                R"("offset":)" + std::to_string(kHeaderSize + basic + 1) + R"(,"expected":"\"Yes\" or \"No\" for flag basic in the coder section","found":"'s'"})"
                "\n");
  EXPECT_EQ(r.err,
            "vok-app-read: Vok-Apee.Txt: offset " + std::to_string(kHeaderSize + basic + 1) +
                ": expected \"Yes\" or \"No\" for flag basic in the coder section, found 's'\n");
}

TEST_F(Binary, ADeviceIsNotRead) {
  const CommandResult r = run_reader(received, {"/dev/zero", "Vok-Apbb.Txt", "/dev/null"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "==> Vok-Apbb.Txt <==\n" + header_text("Bo", "", "9") + "\n");
  EXPECT_EQ(r.err, "vok-app-read: /dev/zero: not a regular file\nvok-app-read: /dev/null: not a regular file\n");
}

// One FIFO among the received files, with nobody writing it: named and
// skipped at once, and the files after it still read; the same in a spool.
TEST_F(Binary, AFifoWithNoWriterDoesNotStallTheOthers) {
  ASSERT_EQ(::mkfifo((received / "Vok-Apff.Txt").c_str(), 0600), 0);
  fs::create_directories(received / "spool/20270104-134501-Xa81Qz");
  ASSERT_EQ(::mkfifo((received / "spool/20270104-134501-Xa81Qz/Vok-App.Txt").c_str(), 0600), 0);
  const CommandResult r = run_reader(received, {"Vok-Apff.Txt", "spool", "Vok-Apbb.Txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "==> Vok-Apbb.Txt <==\n" + header_text("Bo", "", "9") + "\n");
  EXPECT_EQ(r.err,
            "vok-app-read: Vok-Apff.Txt: not a regular file\n"
            "vok-app-read: spool/20270104-134501-Xa81Qz/Vok-App.Txt: not a regular file\n");
}

// What a spool may hold that is no application: each named once, clearly,
// and every application in it still read; nothing waits.
TEST_F(Binary, ASpoolsBadEntriesAreNamedAndTheRestRead) {
  const fs::path spool = received / "spool";
  const fs::path good = spool / "20270104-134501-Xa81Qz";
  fs::create_directories(good);
  received.write("spool/20270104-134501-Xa81Qz/Vok-App.Txt", header_bytes("Ann", "", "17"));
  // A temporary name the form still writes, beside a finished file.
  received.write("spool/20270104-134501-Xa81Qz/.Vok-App.Txt.k3J9aQ", "half");
  fs::create_directory(spool / "20270104-140000-Big000");
  {  // a file of 1 GiB that takes no room
    const int fd = ::open((spool / "20270104-140000-Big000/Vok-App.Txt").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ(::ftruncate(fd, 1L << 30), 0);
    ::close(fd);
  }
  fs::create_symlink("loop.Txt", spool / "loop.Txt");
  fs::create_symlink("round", spool / "round");
  fs::create_directory(spool / "20270104-150000-Locked");
  received.write("spool/20270104-150000-Locked/Vok-App.Txt", header_bytes("Lo", "", "1"));
  fs::permissions(spool / "20270104-150000-Locked", fs::perms::none);
  // Read as an unprivileged user, for whom the locked directory is locked.
  fs::permissions(received.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  CommandOptions in_folder;
  in_folder.cwd = received.path();
  const CommandResult r =
      geteuid() == 0
          ? run_command({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", VOK_APP_READ, "--json", "spool"},
                        in_folder)
          : run_reader(received, {"--json", "spool"});
  fs::permissions(spool / "20270104-150000-Locked", fs::perms::owner_all);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            R"({"file":"spool/20270104-134501-Xa81Qz/Vok-App.Txt","arrival":"2027-01-04T13:45:01Z","name":"Ann",)"
            R"("handle":"","age":"17","positions":[],"sections":{}})" "\n"
            R"({"file":"spool/20270104-140000-Big000/Vok-App.Txt","arrival":"2027-01-04T14:00:00Z",)"
            R"("error":"offset 0: expected ' ' of \"               VoK aPPLi...\" in the header, found byte 0x00",)"
            R"("offset":0,"expected":"' ' of \"               VoK aPPLi...\" in the header","found":"byte 0x00"})" "\n"
            R"({"file":"spool/20270104-150000-Locked","arrival":"2027-01-04T15:00:00Z",)"
            R"("error":"cannot read: Permission denied"})" "\n"
            R"({"file":"spool/loop.Txt","error":"cannot read: Too many levels of symbolic links"})" "\n"
            R"({"file":"spool/round","error":"cannot read: Too many levels of symbolic links"})" "\n");
  EXPECT_EQ(r.err,
            "vok-app-read: spool/20270104-140000-Big000/Vok-App.Txt: offset 0: expected ' ' of \"               "
            "VoK aPPLi...\" in the header, found byte 0x00\n"
            "vok-app-read: spool/20270104-150000-Locked: cannot read: Permission denied\n"
            "vok-app-read: spool/loop.Txt: cannot read: Too many levels of symbolic links\n"
            "vok-app-read: spool/round: cannot read: Too many levels of symbolic links\n");
}

TEST_F(Binary, HelpAndUsageErrors) {
  const CommandResult help = run_reader(received, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: vok-app-read [--json | --table | --csv | --mail ADDRESS] [--follow] FILE|SPOOL...\n", 0), 0u)
      << help.out;
  EXPECT_EQ(help.err, "");

  const CommandResult version = run_reader(received, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "vok-app-read " + std::string(kVersion) + "\n");
  EXPECT_EQ(version.err, "");

  const CommandResult none = run_reader(received, {});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "vok-app-read: no file given\nTry 'vok-app-read --help'.\n");

  const CommandResult unknown = run_reader(received, {"--yaml", "Vok-Apaa.Txt"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "vok-app-read: unknown option '--yaml'\nTry 'vok-app-read --help'.\n");
}

TEST_F(Binary, AMissingFileFailsAndTheOthersAreRead) {
  const CommandResult r = run_reader(received, {"Vok-Apzz.Txt", "Vok-Apbb.Txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "==> Vok-Apbb.Txt <==\n" + header_text("Bo", "", "9") + "\n");
  EXPECT_EQ(r.err, "vok-app-read: Vok-Apzz.Txt: cannot read: No such file or directory\n");
}

TEST_F(Binary, ADashReadsStandardInput) {
  const std::string bo = header_bytes("Bo", "", "9");
  const CommandResult text = run_reader(received, {"Vok-Apaa.Txt", "-"}, bo);
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out, "==> Vok-Apaa.Txt <==\n" + header_text("Ann Example", "AcidByte", "17") +
                          "\n\n==> standard input <==\n" + header_text("Bo", "", "9") + "\n");
  EXPECT_EQ(text.err, "");

  const CommandResult json = run_reader(received, {"--json", "-"}, bo);
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out, R"({"file":"-","name":"Bo","handle":"","age":"9","positions":[],"sections":{}})" "\n");

  const CommandResult damaged = run_reader(received, {"-"}, "call Ann back\n");
  EXPECT_EQ(damaged.status, 1);
  EXPECT_EQ(damaged.out, "");
  EXPECT_EQ(damaged.err, "vok-app-read: standard input: offset 0: expected ' ' of \"               VoK aPPLi...\" "
                         "in the header, found 'c'\n");

  // A file named "-" is read by another name for it.
  received.write("-", bo);
  const CommandResult named = run_reader(received, {"./-"}, "");
  EXPECT_EQ(named.status, 0);
  EXPECT_EQ(named.out, "==> ./- <==\n" + header_text("Bo", "", "9") + "\n");

  // After "--" a dash is that file too, and standard input is left alone.
  const CommandResult after_end = run_reader(received, {"--", "-"}, header_bytes("Cy", "", "3"));
  EXPECT_EQ(after_end.status, 0) << after_end.err;
  EXPECT_EQ(after_end.out, "==> ./- <==\n" + header_text("Bo", "", "9") + "\n");
}

// A name can hold any byte but '/' and zero: the heading and the complaints
// show it escaped, so that a file named to retitle or clear the terminal does
// neither; JSON keeps it as exactly as a JSON string can.
TEST_F(Binary, NamesAreShownSoThatTheyCannotDriveTheTerminal) {
  const struct {
    std::string name;
    std::string shown;
    std::string json;
  } cases[] = {
      {"x\x1b]0;t\a\x1b[2J", "x\\x1b]0;t\\x07\\x1b[2J", R"("x\u001B]0;t\u0007\u001B[2J")"},
      {"tab\tand\nline", "tab\\x09and\\x0aline", R"("tab\u0009and\u000Aline")"},
      {"del\x7f c1\xc2\x9b", "del\\x7f c1\\xc2\\x9b", R"("del\u007F c1\u009B")"},
      {"caf\xe9", "caf\\xe9", "\"caf\xef\xbf\xbd\""},  // Latin-1, not UTF-8: U+FFFD in JSON
      {"back\\slash \"quoted\"", "back\\\\slash \"quoted\"", R"("back\\slash \"quoted\"")"},
      {"r\xc3\xa9sum\xc3\xa9", "r\xc3\xa9sum\xc3\xa9", "\"r\xc3\xa9sum\xc3\xa9\""},
  };
  for (const auto& c : cases) {
    received.write(c.name, header_bytes("Bo", "", "9"));
    received.write(c.name + ".bad", "call Ann back\n");

    const CommandResult text = run_reader(received, {c.name, c.name + ".bad", c.name + ".missing"});
    EXPECT_EQ(text.status, 1) << c.shown;
    EXPECT_EQ(text.out, "==> " + c.shown + " <==\n" + header_text("Bo", "", "9") + "\n");
    EXPECT_EQ(text.err, "vok-app-read: " + c.shown + ".bad: offset 0: expected ' ' of \"               VoK aPPLi...\" "
                        "in the header, found 'c'\n"
                        "vok-app-read: " + c.shown + ".missing: cannot read: No such file or directory\n");

    arrived_at(received / c.name);
    const CommandResult json = run_reader(received, {"--json", c.name});
    EXPECT_EQ(json.out, R"({"file":)" + c.json + "," + kArrivedJson + R"(,"name":"Bo","handle":"","age":"9","positions":[],"sections":{}})" "\n");
  }

  const CommandResult option = run_reader(received, {"--\x1b[2J"});
  EXPECT_EQ(option.status, 2);
  EXPECT_EQ(option.err, "vok-app-read: unknown option '--\\x1b[2J'\nTry 'vok-app-read --help'.\n");
}

}  // namespace

}  // namespace vok
