// vok-app-web and a spool that fails it: one it cannot write at start, one
// that fills or runs out of inodes while it runs, and the directories that
// a killed server leaves. No finished application is lost, none is written
// outside the spool, and whoever keeps the server is told.
//
// The spools are file systems of their own (tmpfs with a size or a number of
// inodes, a read-only bind mount) in a mount namespace of the test's own,
// which takes root; without it the cases are skipped, saying so.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "tests/e2e/checks.h"
#include "tests/support/temp_dir.h"
#include "tests/web/application.h"
#include "tests/web/http_get.h"
#include "tests/web/web_client.h"
#include "tests/web/web_server.h"

namespace vok {

namespace {

using namespace std::chrono_literals;


bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Mounts seen by this process and its children only: nothing outside the
// test sees them, and they go with it.
std::string private_mounts() {
  static const std::string why = [] {
    if (geteuid() != 0) return std::string("needs root, for a file system of the test's own");
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("cannot make a mount namespace of its own: ") + std::strerror(errno);
    return std::string();
  }();
  return why;
}

#define SKIP_WITHOUT_PRIVATE_MOUNTS()                               \
  do {                                                              \
    if (const std::string why = private_mounts(); !why.empty()) \
      GTEST_SKIP() << why;                                          \
  } while (false)

// A directory with a file system mounted on it, unmounted at the end.
class Mounted {
 public:
  // tmpfs with `options` ("size=4m", "nr_inodes=16").
  explicit Mounted(const std::string& options) {
    ok_ = mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!ok_) error_ = std::strerror(errno);
  }
  // `source` bound onto the directory, read-only.
  Mounted(const std::filesystem::path& source, bool) {
    ok_ = mount(source.c_str(), dir_.path().c_str(), nullptr, MS_BIND, nullptr) == 0 &&
          mount(nullptr, dir_.path().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    if (!ok_) error_ = std::strerror(errno);
  }
  ~Mounted() { umount2(dir_.path().c_str(), MNT_DETACH); }
  Mounted(const Mounted&) = delete;
  Mounted& operator=(const Mounted&) = delete;

  // Why it could not be mounted, or empty.
  std::string problem() const { return ok_ ? std::string() : "cannot mount on " + dir_.path().string() + ": " + error_; }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  bool ok_ = false;
  std::string error_;
};

// A file system the test cannot mount (a container without the right) is
// a reason to skip, not a failure of the server.
#define SKIP_UNLESS_MOUNTED(mounted)                                    \
  do {                                                                  \
    if (const std::string problem = (mounted).problem(); !problem.empty()) \
      GTEST_SKIP() << problem;                                          \
  } while (false)

// Writes into `dir` until its file system has no room (bytes) or no inodes
// left (files); returns the files it made, to be removed to make room again.
std::vector<std::filesystem::path> fill(const std::filesystem::path& dir, bool inodes) {
  std::vector<std::filesystem::path> made;
  const std::string block(64 * 1024, 'f');
  for (int i = 0; i < 100000; ++i) {
    const auto file = dir / ("filler-" + std::to_string(i));
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) break;
    made.push_back(file);
    bool full = false;
    while (!inodes && !full) full = write(fd, block.data(), block.size()) <= 0;
    close(fd);
    if (full) break;
  }
  return made;
}

const passwd& nobody() {
  static const passwd* user = getpwnam("nobody");
  return *user;
}

TEST(WebSpool, AServerThatCouldTakeNoApplicationRefusesToStartAndSaysWhy) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  TempDir source;
  const Mounted read_only(source.path(), true);
  const Mounted no_inodes("nr_inodes=8");
  SKIP_UNLESS_MOUNTED(read_only);
  SKIP_UNLESS_MOUNTED(no_inodes);
  fill(no_inodes.path(), true);
  TempDir others;  // owned by root, writable by root alone
  std::filesystem::permissions(others.path(), std::filesystem::perms::owner_all |
                                                  std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_exec);
  ASSERT_NE(getpwnam("nobody"), nullptr);
  const struct {
    const char* what;
    WebServerSetup setup;
    const char* reason;
  } cases[] = {
      {"a read-only spool", {.spool = read_only.path()}, "Read-only file system"},
      {"a spool without inodes", {.spool = no_inodes.path()}, "No space left on device"},
      {"a spool the server's user cannot write", {.spool = others.path(), .user = nobody().pw_uid,
                                                  .group = nobody().pw_gid},
       "Permission denied"},
  };
  for (const auto& c : cases) {
    const WebServerEnd end = WebServer::run_to_end(c.setup);
    EXPECT_NE(end.status, 0) << c.what;
    EXPECT_NE(end.status, -1) << c.what << ": it did not end";
    EXPECT_FALSE(contains(end.out, "listening")) << c.what << ": " << end.out;
    EXPECT_TRUE(contains(end.err, "vok-app-web: cannot make a session directory in " + c.setup.spool.string() +
                                      ": " + c.reason))
        << c.what << ": " << end.err;
  }
}

// The spool fills while an applicant types: the file the form cannot write
// reaches the server over a pipe, and the applicant downloads it. The page
// the session's owner file held is free again once the form has ended, so
// the spool's rescue folder takes the file, unless something stands in its
// way: then the server's memory is its only home.
TEST(WebSpool, AFullSpoolLosesNoApplicationAndTakesNoMoreUntilThereIsRoom) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  const struct {
    const char* what;
    bool rescue_blocked;  // a file named rescue where the folder was
  } cases[] = {{"kept in the rescue folder", false}, {"kept in memory only", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Mounted spool("size=4m");
    SKIP_UNLESS_MOUNTED(spool);
    WebServer server(WebServerSetup{.options = {"--min-free", "1"}, .spool = spool.path()});
    // The server makes the folder at its start, and will not start without
    // it: something takes its place once it runs.
    if (c.rescue_blocked) {
      std::filesystem::remove(spool.path() / "rescue");
      std::ofstream(spool.path() / "rescue") << "in the way";
    }
    {
      // One session before: the log has a line, so its last page has room.
      WebClient first(server.port());
      ASSERT_TRUE(first.wait_for([&] { return first.outputs() > 0; }));
      first.vanish();
      ASSERT_TRUE(eventually([&] { return server.log_lines().size() == 1; }));
    }
    const auto saved_in_tmp = [] {
      std::set<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator("/tmp"))
        if (entry.path().filename().string().starts_with("Vok-App-")) names.insert(entry.path().filename().string());
      return names;
    };
    const auto in_tmp_before = saved_in_tmp();

    WebClient applicant(server.port());
    std::string file;
    ASSERT_TRUE(type_application(applicant, file, false));
    const std::string name = server.session_dirs().at(0).filename().string();
    const auto fillers = fill(spool.path(), false);
    ASSERT_FALSE(fillers.empty());
    ASSERT_TRUE(coder_application().steps.back().typing.play(applicant));
    ASSERT_TRUE(applicant.wait_closed());
    EXPECT_EQ(applicant.close_code(), 1011u);
    EXPECT_EQ(applicant.close_reason(), "the application could not be kept: download it");
    for (int row = 1; row <= 25; ++row)
      EXPECT_FALSE(contains(applicant.screen().row_text(row), "/")) << "a path shown: " << applicant.screen().row_text(row);

    ASSERT_EQ(applicant.notes().size(), 1u);
    const std::regex note(R"re(\{"state":"unsaved","download":"(download/[0-9a-f]{64})"\})re");
    std::smatch target;
    ASSERT_TRUE(std::regex_match(applicant.notes()[0], target, note)) << applicant.notes()[0];
    const HttpAnswer download = http_get(server.port(), "/" + target[1].str());
    EXPECT_EQ(download.status, 200u);
    EXPECT_TRUE(same_bytes(download.body, file));
    EXPECT_EQ(download.field("Content-Disposition"), "attachment; filename=\"Vok-App.Txt\"");

    const std::string rescued = "rescue/" + name + ".Txt";
    const std::string bytes = std::to_string(file.size()) + " bytes ";
    ASSERT_TRUE(eventually([&] { return server.log_lines().size() == 2; }));
    EXPECT_TRUE(contains(server.log_lines()[1], " status 75, " + bytes +
                                                    (c.rescue_blocked ? "kept for download only" : "kept in " + rescued)))
        << server.log_lines()[1];
    EXPECT_TRUE(contains(server.error_text(), "the form could not write its file in the spool; its " + bytes +
                                                  "are offered to the applicant for download" +
                                                  (c.rescue_blocked ? ", held in memory only"
                                                                    : ", and kept in " + (spool.path() / rescued).string())))
        << server.error_text();
    if (!c.rescue_blocked) {
      EXPECT_TRUE(same_bytes(read_file(spool.path() / rescued), file));
    }
    EXPECT_TRUE(server.session_dirs().empty()) << "no file stood in the spool";
    EXPECT_EQ(saved_in_tmp(), in_tmp_before) << "an application was written outside the spool";

    // Below the floor nobody else starts a form for nothing; with room again, they do.
    EXPECT_EQ(refusal_of_session(server.port()), kNotTaking);
    EXPECT_TRUE(contains(server.error_text(), "is short of space")) << server.error_text();
    for (const auto& filler : fillers) std::filesystem::remove(filler);
    EXPECT_EQ(refusal_of_session(server.port()), kOpened);
    EXPECT_TRUE(contains(server.error_text(), "has room again")) << server.error_text();
  }
}

// A spool so full that sessions.log takes no more: the session's line goes
// whole to standard error (the journal), so that it has a record still.
TEST(WebSpool, ALogLineTheSpoolCannotTakeGoesWholeToStandardError) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  const Mounted spool("size=1m");
  SKIP_UNLESS_MOUNTED(spool);
  TempDir bin;
  bin.write("form", "#!/bin/sh\nprintf 'the form'\nexit 74\n");
  std::filesystem::permissions(bin / "form", std::filesystem::perms::owner_all);
  WebServer server(WebServerSetup{.options = {"--min-free", "0", "--program", (bin / "form").string()},
                                  .spool = spool.path()});
  ASSERT_FALSE(fill(spool.path(), false).empty());
  WebClient client(server.port());
  ASSERT_TRUE(client.wait_closed());
  const std::regex line(R"(vok-app-web: sessions\.log: No space left on device; its line: )" + kLogTimes + "(" +
                        kSessionDirName + R"( from 127\.0\.0\.1 status 74|- from 127\.0\.0\.1 not started: .*))");
  ASSERT_TRUE(eventually([&] {
    const std::string said = server.error_text();
    std::istringstream lines(said);
    for (std::string one; std::getline(lines, one);)
      if (std::regex_match(one, line)) return true;
    return false;
  })) << server.error_text();
  EXPECT_TRUE(server.log_lines().empty());
}

TEST(WebSpool, NoInodesLeftRefusesNewSessionsAndSaysSo) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  const Mounted spool("nr_inodes=64");
  SKIP_UNLESS_MOUNTED(spool);
  WebServer server(WebServerSetup{.options = {"--min-free", "0"}, .spool = spool.path()});
  fill(spool.path(), true);
  EXPECT_EQ(refusal_of_session(server.port()), kNotTaking);
  EXPECT_TRUE(contains(server.error_text(), "(no inodes free): new sessions are refused")) << server.error_text();
  EXPECT_TRUE(children_of(server.pid()).empty());
}

// The floor is in MiB: a spool of 8 MiB takes sessions at a floor of its
// free MiB and refuses them at one more.
TEST(WebSpool, TheFloorOfFreeSpaceIsCountedInMiB) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  const struct {
    int above_free;  // the floor, in MiB above the spool's free MiB
    Refused answer;
  } cases[] = {
      {-1, kOpened},
      {0, kOpened},
      {1, kNotTaking},
      {2, kNotTaking},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.above_free);
    const Mounted spool("size=8m");
    SKIP_UNLESS_MOUNTED(spool);
    struct statvfs fs {};
    ASSERT_EQ(statvfs(spool.path().c_str(), &fs), 0);
    const auto free_mib = static_cast<long long>(fs.f_bavail * fs.f_frsize >> 20);
    ASSERT_GE(free_mib, 2);
    WebServer server(WebServerSetup{.options = {"--min-free", std::to_string(free_mib + c.above_free)},
                                    .spool = spool.path()});
    EXPECT_EQ(refusal_of_session(server.port()), c.answer);
  }
}

// A spool the server can no longer make directories in: each session that
// cannot start is named, with its reason, on standard error and in the log.
TEST(WebSpool, ASessionThatCannotStartIsNamedWithItsReason) {
  SKIP_WITHOUT_PRIVATE_MOUNTS();
  ASSERT_NE(getpwnam("nobody"), nullptr);
  TempDir spool;
  std::filesystem::permissions(spool.path(), std::filesystem::perms::owner_all);
  ASSERT_EQ(chown(spool.path().c_str(), nobody().pw_uid, nobody().pw_gid), 0);
  WebServer server(WebServerSetup{.spool = spool.path(), .user = nobody().pw_uid, .group = nobody().pw_gid});
  {
    WebClient first(server.port());
    ASSERT_TRUE(first.wait_for([&] { return first.outputs() > 0; }));
    first.vanish();
    ASSERT_TRUE(eventually([&] { return server.log_lines().size() == 1; }));
  }
  // The log stays writable; no new directory can be made.
  std::filesystem::permissions(spool.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  WebClient refused(server.port());
  ASSERT_TRUE(refused.opened());
  ASSERT_TRUE(refused.wait_closed());
  EXPECT_EQ(refused.close_reason(), "the form could not be started");
  ASSERT_TRUE(eventually([&] { return server.log_lines().size() == 2; }));
  const std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ - from 127\.0\.0\.1 )"
                        R"(not started: cannot make a session directory in .*: Permission denied)");
  EXPECT_TRUE(std::regex_match(server.log_lines()[1], line)) << server.log_lines()[1];
  EXPECT_TRUE(contains(server.error_text(), "a session from 127.0.0.1 could not be started: cannot make a "
                                            "session directory in " + spool.path().string() + ": Permission denied"))
      << server.error_text();
  std::filesystem::permissions(spool.path(), std::filesystem::perms::owner_all);
}

// Each form's TMPDIR, where it keeps its file when it can neither write it
// in its directory nor pass it to the server, is the spool's rescue folder,
// private to the server however it was made; each start names what is there.
TEST(WebSpool, EachFormsTmpdirIsTheRescueFolderThatEachStartNames) {
  TempDir spool;
  std::filesystem::create_directory(spool / "rescue");
  std::filesystem::permissions(spool / "rescue", std::filesystem::perms::owner_all |
                                                    std::filesystem::perms::group_read |
                                                    std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_read |
                                                    std::filesystem::perms::others_exec);
  TempDir bin;
  bin.write("form", "#!/bin/sh\nprintf '%s' \"$TMPDIR\"\nprintf kept > \"$TMPDIR/Vok-App-Ab12Cd.Txt\"\nexit 75\n");
  std::filesystem::permissions(bin / "form", std::filesystem::perms::owner_all);
  const std::filesystem::path rescue = std::filesystem::absolute(spool / "rescue");
  {
    WebServer server(WebServerSetup{.options = {"--program", (bin / "form").string()}, .spool = spool.path()});
    EXPECT_EQ(std::filesystem::status(rescue).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_FALSE(contains(server.error_text(), "rescue")) << server.error_text();
    WebClient client(server.port());
    ASSERT_TRUE(client.wait_closed());
    EXPECT_EQ(client.screen().row_text(1).substr(0, rescue.string().size()), rescue.string());
    EXPECT_EQ(client.close_reason(), "the application file could not be written");
  }
  for (int start = 0; start < 2; ++start) {
    WebServer next(WebServerSetup{.spool = spool.path()});
    EXPECT_TRUE(contains(next.error_text(), "vok-app-web: " + (rescue / "Vok-App-Ab12Cd.Txt").string() +
                                                " holds an application that a form could neither write in its"
                                                " session's directory nor pass to the server; it stays there until"
                                                " it is taken\n"))
        << next.error_text();
    EXPECT_EQ(read_file(rescue / "Vok-App-Ab12Cd.Txt"), "kept");
  }
}

// SIGKILL leaves a session's empty directory; the next start logs it as
// interrupted and removes it, keeps every file, and names what it leaves.
TEST(WebSpool, AKilledServersLeftoversAreSweptAtTheNextStart) {
  TempDir spool;
  std::string file;
  std::filesystem::path finished;
  std::filesystem::path midway;
  {
    WebServer first(WebServerSetup{.spool = spool.path()});
    WebClient done(first.port());
    ASSERT_TRUE(type_application(done, file));
    ASSERT_TRUE(done.wait_closed());
    finished = first.session_dirs().at(0);
    WebClient typing(first.port());
    ASSERT_TRUE(typing.wait_for([&] { return typing.outputs() > 0; }));
    ASSERT_EQ(first.session_dirs().size(), 2u);
    midway = first.session_dirs().at(0) == finished ? first.session_dirs().at(1) : first.session_dirs().at(0);
    const auto forms = children_of(first.pid());
    ASSERT_EQ(forms.size(), 1u);
    first.kill_now();
    // Its terminal gone, the form is hung up; it is ended by its id if not.
    if (!eventually([&] { return kill(forms[0], 0) != 0; })) kill(forms[0], SIGKILL);
  }
  ASSERT_TRUE(std::filesystem::is_directory(midway));
  // What a form killed while it wrote its file leaves.
  const std::filesystem::path half = spool.path() / "20261224-134501-Ab12Cd";
  std::filesystem::create_directory(half);
  spool.write("20261224-134501-Ab12Cd/.Vok-App.Txt.k3J9aQ", "half a");
  const std::size_t lines_before = [&] {
    std::ifstream in(spool.path() / "sessions.log");
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }();
  ASSERT_EQ(lines_before, 1u) << "the killed server logged its hung-up session";

  for (int start = 0; start < 2; ++start) {
    WebServer next(WebServerSetup{.spool = spool.path()});
    const auto lines = next.log_lines();
    ASSERT_EQ(lines.size(), 2u) << "swept once, on the first start after the kill";
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ )" +
                                                      midway.filename().string() + " from unknown interrupted")))
        << lines[1];
    EXPECT_FALSE(std::filesystem::exists(midway));
    EXPECT_TRUE(same_bytes(read_file(finished / "Vok-App.Txt"), file));
    EXPECT_EQ(read_file(half / ".Vok-App.Txt.k3J9aQ"), "half a");
    EXPECT_TRUE(contains(next.error_text(), half.string() + " was left by a session that did not finish"))
        << next.error_text();
    EXPECT_EQ(contains(next.error_text(), midway.string() + " was left empty by a server that is gone; logged as "
                                                            "interrupted and removed"),
              start == 0)
        << next.error_text();
  }
}

std::string first_line_of(const std::filesystem::path& file) {
  const std::string text = read_file(file);
  return text.substr(0, text.find('\n'));
}

std::string this_host() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

// When a process started, in clock ticks since boot: field 22 of its stat.
std::string started_at(pid_t pid) {
  const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int number = 3; number <= 22; ++number) fields >> field;
  return field;
}

std::string owner_file(pid_t pid, const std::string& started, const std::string& boot, const std::string& host) {
  return "server vok-app-web\npid " + std::to_string(pid) + "\nstarted " + started + "\nboot " + boot + "\nhost " +
         host + "\n";
}

// A process that has ended and been reaped: its id names nobody.
pid_t ended_process() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

// Many servers on one spool: a live session's directory names its server
// from the moment it appears, and a start sweeps only what a server that is
// gone left. Another server's live sessions and another machine's
// directories are left as they are, whatever they hold.
TEST(WebSpool, AStartSweepsOnlyWhatAServerThatIsGoneLeft) {
  TempDir spool;
  WebServer other(WebServerSetup{.spool = spool.path()});
  WebClient live(other.port());
  ASSERT_TRUE(live.wait_for([&] { return live.outputs() > 0; }));
  ASSERT_EQ(other.session_dirs().size(), 1u);
  const std::filesystem::path live_dir = other.session_dirs()[0];
  const std::string boot = first_line_of("/proc/sys/kernel/random/boot_id");
  ASSERT_EQ(read_file(live_dir / "owner"), owner_file(other.pid(), started_at(other.pid()), boot, this_host()));

  const pid_t gone = ended_process();
  const std::string self_started = started_at(getpid());
  const struct {
    const char* name;
    std::string owner;  // empty: none
    const char* file;   // beside it, or null
    bool stays;
    bool logged;
  } cases[] = {
      {"20261224-134501-Gone01", owner_file(gone, "1", boot, this_host()), nullptr, false, true},
      {"20261224-134501-Gone02", owner_file(gone, "1", boot, this_host()), "Vok-App.Txt", true, true},
      {"20261224-134501-Gone03", owner_file(gone, "1", boot, this_host()), ".Vok-App.Txt.k3J9aQ", true, true},
      // The id is in use again, by another process.
      {"20261224-134501-Reused", owner_file(getpid(), self_started + "0", boot, this_host()), nullptr, false, true},
      {"20261224-134501-Alive1", owner_file(getpid(), self_started, boot, this_host()), nullptr, true, false},
      {"20261224-134501-Remote", owner_file(gone, "1", boot, "elsewhere.example.org"), nullptr, true, false},
      // This machine before its last boot: nothing of it runs.
      {"20261224-134501-Reboot", owner_file(getpid(), self_started, "another-boot", this_host()), nullptr, false,
       true},
      {"20261224-134501-Rebot2", owner_file(getpid(), self_started, "another-boot", this_host()), "Vok-App.Txt", true,
       true},
      {"20261224-134501-Remot2", owner_file(gone, "1", boot, "elsewhere.example.org"), ".Vok-App.Txt.k3J9aQ", true,
       false},
      // Finished, or made by a server that wrote no owner, or an owner file
      // a crash emptied: nobody's.
      {"20261224-134501-NoOwnr", "", nullptr, false, true},
      {"20261224-134501-Emptid", "\n", nullptr, false, true},
      {"20261224-134501-Finish", "", "Vok-App.Txt", true, false},
  };
  for (const auto& c : cases) {
    std::filesystem::create_directory(spool.path() / c.name);
    if (!c.owner.empty()) spool.write(std::string(c.name) + "/owner", c.owner);
    if (c.file) spool.write(std::string(c.name) + "/" + c.file, "bytes");
  }
  // Killed between making a directory and naming it, its owner file in it
  // or still being written; and one being made now.
  const std::string unnamed = ".new-" + this_host() + "-" + std::to_string(gone) + "-1-Ab12Cd";
  std::filesystem::create_directory(spool.path() / unnamed);
  spool.write(unnamed + "/owner", "server vok-app-web\npid");
  const std::string being_made = ".new-" + this_host() + "-" + std::to_string(getpid()) + "-" + self_started + "-Xy34Ef";
  std::filesystem::create_directory(spool.path() / being_made);

  WebServer next(WebServerSetup{.spool = spool.path()});
  const std::string log = read_file(spool.path() / "sessions.log");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = spool.path() / c.name;
    EXPECT_EQ(std::filesystem::exists(dir), c.stays);
    EXPECT_EQ(contains(log, std::string(c.name) + " from unknown interrupted\n"), c.logged) << log;
    if (c.file) {
      EXPECT_EQ(read_file(dir / c.file), "bytes");
    }
    // Logged once: its owner goes with its line.
    if (c.logged && c.stays) {
      EXPECT_FALSE(std::filesystem::exists(dir / "owner"));
    } else if (c.stays && !c.owner.empty()) {
      EXPECT_EQ(read_file(dir / "owner"), c.owner);
    }
    const bool swept = c.logged && !c.stays;
    EXPECT_EQ(contains(next.error_text(), dir.string() + " was left empty by a server that is gone"), swept)
        << next.error_text();
  }
  EXPECT_FALSE(std::filesystem::exists(spool.path() / unnamed));
  EXPECT_TRUE(std::filesystem::exists(spool.path() / being_made));
  EXPECT_FALSE(contains(log, live_dir.filename().string())) << log;

  // The other server's applicant never noticed.
  std::string file;
  ASSERT_TRUE(type_application(live, file));
  ASSERT_TRUE(live.wait_closed());
  EXPECT_EQ(live.close_reason(), "application received");
  EXPECT_TRUE(same_bytes(read_file(live_dir / "Vok-App.Txt"), file));
  EXPECT_FALSE(std::filesystem::exists(live_dir / "owner")) << "a finished directory is nobody's";
}

// Several servers start at once on a spool a machine's crash left full of
// its servers' directories (as every instance does at boot): each directory
// is swept by one of them, and logged once.
TEST(WebSpool, ServersStartingAtOnceSweepEachLeftoverOnce) {
  TempDir spool;
  const pid_t gone = ended_process();
  const std::string boot = first_line_of("/proc/sys/kernel/random/boot_id");
  constexpr int kLeftovers = 300;
  std::vector<std::string> names;
  for (int i = 0; i < kLeftovers; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "20261224-134501-Lf%04d", i);
    names.push_back(name);
    std::filesystem::create_directory(spool.path() / name);
    // Of the machine's last boot, of a server gone on this one, or of none.
    const std::string owner = i % 3 == 0   ? owner_file(gone, "1", "another-boot", this_host())
                              : i % 3 == 1 ? owner_file(gone, "1", boot, this_host())
                                           : std::string();
    if (!owner.empty()) spool.write(std::string(name) + "/owner", owner);
    if (i % 10 == 0) spool.write(std::string(name) + "/Vok-App.Txt", "bytes");
  }
  std::vector<std::unique_ptr<WebServer>> servers(4);
  std::vector<std::thread> starts;
  for (auto& server : servers)
    starts.emplace_back([&] { server = std::make_unique<WebServer>(WebServerSetup{.spool = spool.path()}); });
  for (auto& start : starts) start.join();

  std::map<std::string, int> lines;
  for (const std::string& line : servers[0]->log_lines()) ++lines[line.substr(line.find(' ', 21) + 1)];
  std::string said;
  for (const auto& server : servers) said += server->error_text();
  for (int i = 0; i < kLeftovers; ++i) {
    SCOPED_TRACE(names[i]);
    const bool kept = i % 10 == 0;
    const bool owned = i % 3 != 2;
    EXPECT_EQ(std::filesystem::exists(spool.path() / names[i]), kept);
    // A finished file that names no owner is an ordinary finished session's.
    EXPECT_EQ(lines[names[i] + " from unknown interrupted"], kept && !owned ? 0 : 1);
    const std::string swept = (spool.path() / names[i]).string() + " was left empty by a server that is gone";
    std::size_t times = 0;
    for (auto at = said.find(swept); at != std::string::npos; at = said.find(swept, at + 1)) ++times;
    EXPECT_EQ(times, kept ? 0u : 1u);
  }
  EXPECT_EQ(session_dirs_in(spool.path()).size(), static_cast<std::size_t>(kLeftovers / 10)) << "nothing else left";
}

// The link a server gives is any server's on the spool: another serves it,
// also once the one that made it has stopped, and only for the download
// time; a token the spool never held, or one that names a path, is nobody's.
TEST(WebSpool, ADownloadLinkWorksOnEveryServerOfTheSpoolUntilItExpires) {
  TempDir spool;
  WebServer maker(WebServerSetup{.options = {"--download-time", "3"}, .spool = spool.path()});
  WebServer other(WebServerSetup{.spool = spool.path()});
  WebClient client(maker.port());
  std::string file;
  ASSERT_TRUE(type_application(client, file));
  ASSERT_TRUE(client.wait_closed());
  ASSERT_EQ(client.notes().size(), 1u);
  const std::regex note(R"re(\{"state":"received","download":"(download/([0-9a-f]{64}))"\})re");
  std::smatch target;
  ASSERT_TRUE(std::regex_match(client.notes()[0], target, note)) << client.notes()[0];
  const std::string link = "/" + target[1].str();
  EXPECT_TRUE(std::filesystem::is_regular_file(spool.path() / "downloads" / target[2].str()));
  EXPECT_EQ(std::filesystem::status(spool.path() / "downloads").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  const HttpAnswer from_other = http_get(other.port(), link);
  EXPECT_EQ(from_other.status, 200u);
  EXPECT_TRUE(same_bytes(from_other.body, file));
  EXPECT_EQ(maker.stop(), 0);
  EXPECT_TRUE(same_bytes(http_get(other.port(), link).body, file)) << "the maker has stopped";
  for (const std::string& nobodys : {std::string(64, '0'), std::string("../sessions.log"),
                                     std::string("..%2Fsessions.log"), target[2].str().substr(1) + "/"})
    EXPECT_EQ(http_get(other.port(), "/download/" + nobodys).status, 404u) << nobodys;
  EXPECT_TRUE(eventually([&] { return http_get(other.port(), link).status == 404u; }, 5s)) << "it never expired";
  EXPECT_TRUE(same_bytes(read_file(other.session_dirs().at(0) / "Vok-App.Txt"), file)) << "the spool keeps it";
}

}  // namespace

}  // namespace vok
