// The application file cannot be written: a full disk, a file-size limit, a
// directory in its place, a rename refused, a directory the user may not
// write, one read-only, deleted or out of descriptors. Each ends with "Error
// Writing to file!" on standard output, the reason on standard error and
// status 75, the terminal given back, no partial or temporary file, and
// whatever was there before as it was. What can be known at start is said
// before the intro; what fails at the end leaves the answers in $TMPDIR.
// And what a symbolic link named "Vok-App.Txt" gets: the link is replaced,
// its target never written; and what a temporary file a killed run left gets:
// named, and left alone.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "tests/e2e/checks.h"
#include "tests/support/failing_sync.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

namespace fs = std::filesystem;


std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string listing(const fs::path& dir) {
  if (!fs::exists(dir)) return "(gone)";
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

// Where one run writes, made ready for one fault, and undone afterwards.
struct Stage {
  explicit Stage(const TempDir& t) : dir(t.path()) {}
  ~Stage() { undo_all(); }
  void undo_all() {
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
    undo.clear();
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  fs::path dir;                      // the run's working directory
  std::vector<std::string> runner;   // what runs the program
  std::function<void()> during;      // done once the program has started
  std::vector<std::function<void()>> undo;
  std::string skip;                  // why this machine cannot make the fault
  bool kept_under_mount = false;     // what must be kept is under what is mounted
};

// Whether a child here can have its flushes fail (see failing_sync.h).
bool sync_can_fail() {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) ::_exit(make_sync_fail(EIO) && ::fsync(STDOUT_FILENO) != 0 && errno == EIO ? 0 : 1);
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string mount_error(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void full_disk(Stage& s) {
  const fs::path disk = s.dir / "disk";
  fs::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=8k") != 0) {
    s.skip = mount_error("a tiny tmpfs cannot be mounted here (it needs root)");
    return;
  }
  s.undo.push_back([disk] { ::umount2(disk.c_str(), MNT_DETACH); });
  s.dir = disk;
  write(disk / "Vok-App.Txt", kEarlierApplication);
  // Filled to the last byte.
  std::ofstream filler(disk / "filler", std::ios::binary);
  const std::string block(512, 'x');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
  }
}

void file_size_limit(Stage& s) {
  write(s.dir / "Vok-App.Txt", kEarlierApplication);
  // Less than the header: the write stops part way.
  s.runner = {"/usr/bin/prlimit", "--fsize=100"};
  if (::access(s.runner[0].c_str(), X_OK) != 0) s.skip = "prlimit is not installed";
}

void directory_of_that_name(Stage& s) { fs::create_directory(s.dir / "Vok-App.Txt"); }

void read_only_directory(Stage& s) {
  write(s.dir / "Vok-App.Txt", kEarlierApplication);
  const fs::path d = s.dir;
  if (::mount(d.c_str(), d.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    s.skip = mount_error("a directory cannot be mounted here (it needs root)");
    return;
  }
  s.undo.push_back([d] { ::umount2(d.c_str(), MNT_DETACH); });
  if (::mount(nullptr, d.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    s.skip = mount_error("a directory cannot be made read-only here");
}

// The directory is removed between the shell's cd and the program's start.
void deleted_directory(Stage& s) {
  s.dir /= "gone";
  fs::create_directory(s.dir);
  s.runner = {"/bin/sh", "-c", "rmdir \"$PWD\" && exec \"$0\""};
}

void no_descriptor_left(Stage& s) {
  write(s.dir / "Vok-App.Txt", kEarlierApplication);
#ifdef VOK_SANITIZED
  s.skip = "the sanitizers need more descriptors than the limit leaves";
#endif
  // Standard input, output and error, the signals' pipe: nothing for the file.
  s.runner = {"/usr/bin/prlimit", "--nofile=5"};
}

// Fine at start, gone by the end: the answers must go elsewhere.
void deleted_during_the_run(Stage& s) {
  s.dir /= "gone";
  fs::create_directory(s.dir);
  s.during = [d = s.dir] { fs::remove(d); };
}

void full_directory_of_that_name(Stage& s) {
  fs::create_directory(s.dir / "Vok-App.Txt");
  write(s.dir / "Vok-App.Txt" / "inside", kEarlierApplication);
}

void mounted_over(Stage& s) {
  // A file that another is mounted on cannot be renamed over (EBUSY).
  const fs::path target = s.dir / "Vok-App.Txt";
  write(target, kEarlierApplication);
  write(s.dir / "cover", "the file mounted over it\n");
  if (::mount((s.dir / "cover").c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    s.skip = mount_error("a file cannot be mounted over another here (it needs root)");
    return;
  }
  s.undo.push_back([target] { ::umount2(target.c_str(), MNT_DETACH); });
  s.kept_under_mount = true;
}

// Whether the user nobody can reach and run `program`.
bool others_may_run(const fs::path& program) {
  for (fs::path p = program; p != p.parent_path(); p = p.parent_path()) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
  }
  return true;
}

void unwritable_directory(Stage& s) {
  write(s.dir / "Vok-App.Txt", kEarlierApplication);
  fs::permissions(s.dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  s.undo.push_back([d = s.dir] { fs::permissions(d, fs::perms::owner_all, fs::perm_options::add); });
  // Root may write anywhere: the program runs as nobody instead.
  if (::geteuid() != 0) return;
  s.runner = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  if (::access(s.runner[0].c_str(), X_OK) != 0) s.skip = "setpriv is not installed";
  if (!others_may_run(VOK_APP_PATH)) s.skip = "the user nobody cannot reach the program's binary";
}

// Every write succeeds, but the flush to disk fails: the file must not stand
// under its name, empty or cut short, as it would after a power cut.
void sync_fails(Stage& s) {
  write(s.dir / "Vok-App.Txt", kEarlierApplication);
  s.runner = {VOK_SYNC_FAILS_PATH};
  if (!sync_can_fail()) s.skip = "this kernel cannot filter system calls (seccomp)";
}

enum class FoundOut {
  AtStart,      // before the intro: nothing was typed
  Saved,        // at the end: the answers saved in $TMPDIR instead
  NotSaved,     // at the end, and $TMPDIR failed too (the limit is the process's)
};

struct WriteFault {
  const char* name;
  void (*stage)(Stage&);
  const char* listing;  // what the directory holds afterwards
  // The file or directory named Vok-App.Txt afterwards, as it was before.
  bool (*kept)(const fs::path& dir);
  FoundOut found;
  std::errc reason;
};

bool earlier_kept(const fs::path& dir) { return read(dir / "Vok-App.Txt") == kEarlierApplication; }
bool gone(const fs::path& dir) { return !fs::exists(dir); }
bool empty_directory_kept(const fs::path& dir) { return fs::is_directory(dir / "Vok-App.Txt") && fs::is_empty(dir / "Vok-App.Txt"); }
bool full_directory_kept(const fs::path& dir) { return listing(dir / "Vok-App.Txt") == "inside" && read(dir / "Vok-App.Txt" / "inside") == kEarlierApplication; }

void PrintTo(const WriteFault& f, std::ostream* os) { *os << f.name; }

const WriteFault kWriteFaults[] = {
    {"FullDisk", full_disk, "Vok-App.Txt filler", earlier_kept, FoundOut::Saved, std::errc::no_space_on_device},
    {"FileSizeLimit", file_size_limit, "Vok-App.Txt", earlier_kept, FoundOut::NotSaved, std::errc::file_too_large},
    {"DirectoryOfThatName", directory_of_that_name, "Vok-App.Txt", empty_directory_kept, FoundOut::AtStart,
     std::errc::is_a_directory},
    {"FullDirectoryOfThatName", full_directory_of_that_name, "Vok-App.Txt", full_directory_kept, FoundOut::AtStart,
     std::errc::is_a_directory},
    {"RenameRefused", mounted_over, "Vok-App.Txt cover", earlier_kept, FoundOut::Saved,
     std::errc::device_or_resource_busy},
    {"UnwritableDirectory", unwritable_directory, "Vok-App.Txt", earlier_kept, FoundOut::AtStart,
     std::errc::permission_denied},
    {"ReadOnlyDirectory", read_only_directory, "Vok-App.Txt", earlier_kept, FoundOut::AtStart,
     std::errc::read_only_file_system},
    {"DeletedDirectory", deleted_directory, "(gone)", gone, FoundOut::AtStart, std::errc::no_such_file_or_directory},
    {"NoDescriptorLeft", no_descriptor_left, "Vok-App.Txt", earlier_kept, FoundOut::AtStart,
     std::errc::too_many_files_open},
    {"DirectoryDeletedDuringTheRun", deleted_during_the_run, "(gone)", gone, FoundOut::Saved,
     std::errc::no_such_file_or_directory},
    {"FlushToDiskFails", sync_fails, "Vok-App.Txt", earlier_kept, FoundOut::NotSaved, std::errc::io_error},
};

// Runs an applicant who leaves everything empty, through to the file, with
// $TMPDIR in `elsewhere` and `env` added to the environment.
void run_to_the_file(PtySession& app, const Stage& stage, const fs::path& elsewhere = {},
                     const std::vector<std::string>& env = {}) {
  PtyOptions o;
  o.runner = stage.runner;
  o.stderr_apart = true;
  if (!elsewhere.empty()) o.env.push_back("TMPDIR=" + elsewhere.string());
  o.env.insert(o.env.end(), env.begin(), env.end());
  ASSERT_TRUE(start_in(app, stage.dir, o));
  if (stage.during) stage.during();
  app.send(" \r\r\r\r\r");
  ASSERT_TRUE(app.wait_exit());
}

// The end of a run whose file could not be written: status 75, the message
// on a screen cleared for it (on standard output), the terminal given back.
void expect_write_error_shown(const PtySession& app) {
  EXPECT_EQ(app.exit_status(), 75);
  EXPECT_EQ(app.row_text(1).substr(0, 23), "Error Writing to file! ");
  EXPECT_TRUE(terminal_given_back(app));
}

// The name of the answers' copy in $TMPDIR: Vok-App-XXXXXX.Txt.
bool is_saved_name(const std::string& name) {
  return name.starts_with("Vok-App-") && name.ends_with(".Txt") && name.size() == 18;
}

// What is said of the answers saved in $TMPDIR as `file`, or of the
// directory `tmpdir` that would not take them.
std::string saved_instead(const fs::path& file) {
  return "vok-app: the application was saved in " + file.string() + " instead\n";
}
std::string not_saved_either(const fs::path& tmpdir, std::errc reason) {
  return "vok-app: nor could it be saved in " + tmpdir.string() + ": " + std::make_error_code(reason).message() +
         "\n";
}

class WriteFaults : public testing::TestWithParam<WriteFault> {};

TEST_P(WriteFaults, EndWithStatus75AndKeepWhatWasThere) {
  const WriteFault& fault = GetParam();
  TempDir temp;
  TempDir elsewhere;
  PtySession app(VOK_APP_PATH);
  Stage stage(temp);
  fault.stage(stage);
  if (!stage.skip.empty()) GTEST_SKIP() << stage.skip;
  run_to_the_file(app, stage, elsewhere.path());
  expect_write_error_shown(app);
  EXPECT_EQ(app.output().find("PReSS Da KeY") == std::string::npos, fault.found == FoundOut::AtStart)
      << "the intro was shown, or was not";

  // The reason, then where the answers went.
  std::string said = "vok-app: cannot write Vok-App.Txt: " + std::make_error_code(fault.reason).message() + "\n";
  const std::string saved = elsewhere.listing();
  if (fault.found == FoundOut::Saved) {
    ASSERT_TRUE(is_saved_name(saved)) << saved;
    said += saved_instead(elsewhere / saved);
    EXPECT_TRUE(same_bytes(elsewhere.read(saved), empty_application()));
    EXPECT_EQ(fs::status(elsewhere / saved).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
  } else {
    EXPECT_EQ(saved, "");
  }
  if (fault.found == FoundOut::NotSaved)
    said += not_saved_either(elsewhere.path(), fault.reason);
  EXPECT_EQ(app.error_output(), said);

  // No temporary file is left: it would show in the listing.
  EXPECT_EQ(listing(stage.dir), fault.listing);
  if (stage.kept_under_mount) stage.undo_all();
  EXPECT_TRUE(fault.kept(stage.dir));
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFaults, testing::ValuesIn(kWriteFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Run by a server that takes the file through descriptor 3 when the disk
// is full: a hand-over that fails too (the server gone, the descriptor
// closed) leaves the answers in $TMPDIR all the same, and both failures
// are said; with $TMPDIR full as well, all three.
struct HandOverFault {
  const char* name;
  const char* descriptor_3;  // the shell's redirection that makes it
  bool tmpdir_full;
  const char* handed_over;   // what is said of the hand-over; empty: nothing (no descriptor to try)
};

const HandOverFault kHandOverFaults[] = {
    {"ReaderGone", "3> >(exec true)", false, "vok-app: nor could it be passed on through descriptor 3: Broken pipe\n"},
    {"ReaderGoneAndTmpdirFull", "3> >(exec true)", true,
     "vok-app: nor could it be passed on through descriptor 3: Broken pipe\n"},
    {"DescriptorClosed", "3>&-", false, ""},
    {"DescriptorClosedAndTmpdirFull", "3>&-", true, ""},
};

void PrintTo(const HandOverFault& f, std::ostream* os) { *os << f.name; }

class HandOverFaults : public testing::TestWithParam<HandOverFault> {};

TEST_P(HandOverFaults, LeaveTheAnswersInTmpdirAndSayBoth) {
  const HandOverFault& fault = GetParam();
  TempDir temp;
  TempDir elsewhere;
  Stage stage(temp);
  full_disk(stage);
  stage.runner = {"/bin/bash", "-c", std::string("exec ") + fault.descriptor_3 + "; exec \"$0\" \"$@\""};
  Stage tmpdir(elsewhere);
  if (fault.tmpdir_full) full_disk(tmpdir);
  if (!stage.skip.empty()) GTEST_SKIP() << stage.skip;
  if (!tmpdir.skip.empty()) GTEST_SKIP() << tmpdir.skip;
  const std::string before = listing(tmpdir.dir);
  PtySession app(VOK_APP_PATH);
  run_to_the_file(app, stage, tmpdir.dir, {"VOK_APP_HANDOFF_FD=3"});
  expect_write_error_shown(app);

  std::string said = "vok-app: cannot write Vok-App.Txt: No space left on device\n" + std::string(fault.handed_over);
  if (fault.tmpdir_full) {
    EXPECT_EQ(listing(tmpdir.dir), before) << "a file was left in the full TMPDIR";
    said += not_saved_either(tmpdir.dir, std::errc::no_space_on_device);
  } else {
    const std::string saved = listing(tmpdir.dir);
    ASSERT_TRUE(is_saved_name(saved)) << saved;
    said += saved_instead(tmpdir.dir / saved);
    EXPECT_TRUE(same_bytes(read(tmpdir.dir / saved), empty_application()));
  }
  EXPECT_EQ(app.error_output(), said);
  EXPECT_EQ(listing(stage.dir), "Vok-App.Txt filler");
  EXPECT_TRUE(earlier_kept(stage.dir));
}

INSTANTIATE_TEST_SUITE_P(Faults, HandOverFaults, testing::ValuesIn(kHandOverFaults),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
  const char* name;
  const char* target;       // where the link named Vok-App.Txt points
  bool target_exists;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class SymbolicLink : public testing::TestWithParam<LinkCase> {};

TEST_P(SymbolicLink, IsReplacedByTheFileAndItsTargetNeverWritten) {
  TempDir temp;
  const fs::path outside = temp.path() / "elsewhere";
  fs::create_directory(outside);
  if (GetParam().target_exists) write(outside / GetParam().target, kEarlierApplication);
  fs::create_symlink(fs::path("elsewhere") / GetParam().target, temp.path() / "Vok-App.Txt");

  PtySession app(VOK_APP_PATH);
  Stage stage(temp);
  run_to_the_file(app, stage);
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_FALSE(fs::is_symlink(temp.path() / "Vok-App.Txt"));
  EXPECT_TRUE(same_bytes(temp.read("Vok-App.Txt"), empty_application()));
  EXPECT_EQ(listing(temp.path()), "Vok-App.Txt elsewhere");
  if (GetParam().target_exists) {
    EXPECT_EQ(read(outside / GetParam().target), kEarlierApplication);
  } else {
    EXPECT_TRUE(fs::is_empty(outside));
  }
}

INSTANTIATE_TEST_SUITE_P(Links, SymbolicLink,
                         testing::Values(LinkCase{"Dangling", "missing.txt", false},
                                         LinkCase{"ToAFile", "kept.txt", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// What a run killed between its write and its rename leaves: a complete
// temporary file. The next run names it, after the terminal is given back,
// and leaves it for whoever owns it.
TEST(LeftoverTemporaryFile, IsNamedAndLeftAlone) {
  TempDir temp;
  temp.write(".Vok-App.Txt.k3J9aQ", empty_application());
  temp.write(".Vok-App.Txt.other", "not one of ours: the wrong length");
  PtySession app(VOK_APP_PATH);
  Stage stage(temp);
  run_to_the_file(app, stage);
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_TRUE(terminal_given_back(app));
  EXPECT_EQ(app.error_output(),
            "vok-app: .Vok-App.Txt.k3J9aQ was left by a run that did not finish; it may hold an application, and "
            "is not removed, as another run may still be writing it\n");
  EXPECT_EQ(listing(temp.path()), ".Vok-App.Txt.k3J9aQ .Vok-App.Txt.other Vok-App.Txt");
  EXPECT_TRUE(same_bytes(temp.read(".Vok-App.Txt.k3J9aQ"), empty_application()));
  EXPECT_TRUE(same_bytes(temp.read("Vok-App.Txt"), empty_application()));
}

}  // namespace

}  // namespace vok
