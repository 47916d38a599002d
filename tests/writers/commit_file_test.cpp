#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "tests/support/failing_sync.h"
#include "tests/support/temp_dir.h"
#include "writers/commit_file.h"

namespace vok {

namespace {

namespace fs = std::filesystem;

TEST(AppFile, AppearsUnderItsNameOnlyWhenCommitted) {
  TempDir dir;
  dir.write("Vok-App.Txt", "old");
  EXPECT_EQ(dir.read("Vok-App.Txt"), "old");
  ASSERT_FALSE(commit_file(dir / "Vok-App.Txt", std::string_view("new\0bytes", 9)));
  EXPECT_EQ(dir.read("Vok-App.Txt"), std::string("new\0bytes", 9));
  EXPECT_EQ(dir.listing(), "Vok-App.Txt");
}

TEST(AppFile, GetsTheModeOfAnOrdinaryNewFile) {
  TempDir dir;
  const mode_t old = ::umask(022);
  const std::error_code error = commit_file(dir / "Vok-App.Txt", "");
  ::umask(old);
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(fs::status(dir / "Vok-App.Txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

TEST(AppFile, ARenameOntoADirectoryFailsAndLeavesNoTemporaryFile) {
  TempDir dir;
  fs::create_directory(dir / "Vok-App.Txt");
  EXPECT_TRUE(commit_file(dir / "Vok-App.Txt", "data"));
  EXPECT_TRUE(fs::is_directory(dir / "Vok-App.Txt"));
  EXPECT_EQ(dir.listing(), "Vok-App.Txt");
}

TEST(AppFile, ASymbolicLinkIsReplacedNotWrittenThrough) {
  TempDir dir;
  dir.write("elsewhere", "keep");
  fs::create_symlink(dir / "elsewhere", dir / "Vok-App.Txt");
  ASSERT_FALSE(commit_file(dir / "Vok-App.Txt", "mine"));
  EXPECT_FALSE(fs::is_symlink(dir / "Vok-App.Txt"));
  EXPECT_EQ(dir.read("Vok-App.Txt"), "mine");
  EXPECT_EQ(dir.read("elsewhere"), "keep");
}

TEST(AppFile, ASecondCommitReplacesTheFirstAndLeavesNothingElse) {
  TempDir dir;
  ASSERT_FALSE(commit_file(dir / "Vok-App.Txt", "first, the longer one"));
  ASSERT_FALSE(commit_file(dir / "Vok-App.Txt", "second"));
  EXPECT_EQ(dir.read("Vok-App.Txt"), "second");
  EXPECT_EQ(dir.listing(), "Vok-App.Txt");
}

TEST(AppFile, CannotBeCreatedInAMissingDirectory) {
  TempDir dir;
  EXPECT_EQ(commit_file(dir / "missing" / "Vok-App.Txt", "x"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(dir.listing(), "");
}

TEST(AppFile, AFileSizeLimitFailsTheCommitWithoutKillingTheProgram) {
  TempDir dir;
  dir.write("Vok-App.Txt", "earlier application");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(commit_file(dir / "Vok-App.Txt", std::string(1000, 'x')) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(dir.read("Vok-App.Txt"), "earlier application");
  EXPECT_EQ(dir.listing(), "Vok-App.Txt");
}

// What a child process returns: its exit status, or -1 when a signal ended it.
int status_of(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A disk that fails only at the flush: every write is taken, fsync says EIO.
// Neither the commit nor the save elsewhere may then leave a file that looks
// written, and the earlier file stays.
TEST(AppFile, AFlushThatFailsFailsTheCommitAndKeepsTheEarlierFile) {
  TempDir dir;
  dir.write("Vok-App.Txt", "earlier application");
  fs::create_directory(dir / "elsewhere");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!make_sync_fail(EIO)) ::_exit(2);
    std::error_code why;
    const bool saved = save_elsewhere("new application", dir / "elsewhere", "Vok-App.Txt", why).has_value();
    const bool elsewhere_failed = !saved && why == std::errc::io_error;
    ::_exit(commit_file(dir / "Vok-App.Txt", "new application") == std::errc::io_error && elsewhere_failed ? 0 : 1);
  }
  const int status = status_of(child);
  if (status == 2) GTEST_SKIP() << "this kernel cannot filter system calls (seccomp)";
  EXPECT_EQ(status, 0) << "a failed flush was taken for a written file";
  EXPECT_EQ(dir.read("Vok-App.Txt"), "earlier application");
  EXPECT_EQ(dir.listing(), "Vok-App.Txt elsewhere");
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
}

struct DirectoryCase {
  const char* name;
  void (*prepare)(const TempDir& dir);
  std::errc reason;  // {}: fine
};

const DirectoryCase kDirectoryCases[] = {
    {"Empty", [](const TempDir&) {}, std::errc{}},
    {"HoldingAnEarlierFile", [](const TempDir& d) { d.write("Vok-App.Txt", "old"); }, std::errc{}},
    {"HoldingADirectoryOfThatName", [](const TempDir& d) { fs::create_directory(d / "Vok-App.Txt"); },
     std::errc::is_a_directory},
    {"Missing", [](const TempDir& d) { fs::remove(d.path()); }, std::errc::no_such_file_or_directory},
};

class TryDirectory : public testing::TestWithParam<DirectoryCase> {};

TEST_P(TryDirectory, SaysWhyNoFileCouldBeMadeAndLeavesNothing) {
  TempDir dir;
  GetParam().prepare(dir);
  const std::string prepared = fs::exists(dir.path()) ? dir.listing() : "";
  const std::error_code why = try_directory(dir.path(), "Vok-App.Txt");
  if (GetParam().reason == std::errc{}) {
    EXPECT_FALSE(why) << why.message();
  } else {
    EXPECT_EQ(why, GetParam().reason) << why.message();
  }
  if (fs::exists(dir.path())) {
    EXPECT_EQ(dir.listing(), prepared);
  }
}

INSTANTIATE_TEST_SUITE_P(Directories, TryDirectory, testing::ValuesIn(kDirectoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TryDirectory, SaysSoWhenNoDescriptorIsLeft) {
#ifdef VOK_SANITIZED
  GTEST_SKIP() << "the sanitizers need more descriptors than the limit leaves";
#endif
  TempDir dir;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Every number up to the limit taken.
    const rlimit few{16, 16};
    ::setrlimit(RLIMIT_NOFILE, &few);
    while (::dup(0) >= 0) {
    }
    ::_exit(try_directory(dir.path(), "Vok-App.Txt") == std::errc::too_many_files_open ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(dir.listing(), "");
}

TEST(LeftoverTemporaries, AreTheTargetsTemporaryNamesOnly) {
  TempDir dir;
  for (const char* name : {".Vok-App.Txt.Ab12Cd", ".Vok-App.Txt.000000", ".Vok-App.Txt.short", ".Vok-App.Txt.toolong",
                           "Vok-App.Txt", ".Other.Txt.Ab12Cd", "Vok-App.Txt.Ab12Cd"})
    dir.write(name, "");
  EXPECT_EQ(leftover_temporaries(dir.path(), "Vok-App.Txt"),
            (std::vector<std::string>{".Vok-App.Txt.000000", ".Vok-App.Txt.Ab12Cd"}));
  EXPECT_TRUE(leftover_temporaries(dir / "missing", "Vok-App.Txt").empty());
}

TEST(SaveElsewhere, KeepsEveryByteInAPrivateFileOfItsOwn) {
  TempDir dir;
  const std::string bytes("every\0byte\r\n", 13);
  std::error_code why;
  const auto first = save_elsewhere(bytes, dir.path(), "Vok-App.Txt", why);
  const auto second = save_elsewhere(bytes, dir.path(), "Vok-App.Txt", why);
  ASSERT_TRUE(first && second) << why.message();
  EXPECT_NE(*first, *second);
  for (const fs::path& p : {*first, *second}) {
    EXPECT_EQ(p.parent_path(), dir.path());
    const std::string name = p.filename().string();
    EXPECT_TRUE(name.starts_with("Vok-App-") && name.ends_with(".Txt") && name.size() == 18) << name;
    EXPECT_EQ(dir.read(name), bytes);
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  }
}

TEST(SaveElsewhere, SaysWhyWhenItCannot) {
  TempDir dir;
  std::error_code why;
  EXPECT_FALSE(save_elsewhere("x", dir / "missing", "Vok-App.Txt", why));
  EXPECT_EQ(why, std::errc::no_such_file_or_directory);
}

// Only a descriptor open for writing to a pipe or a file is taken: never
// the keyboard, the screen or the messages, nor anything unopened.
TEST(HandoffDescriptor, IsAPipeOrFileOpenForWriting) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  TempDir dir;
  dir.write("file", "");
  const int file = ::open((dir / "file").c_str(), O_WRONLY);
  const int read_only = ::open((dir / "file").c_str(), O_RDONLY);
  const int directory = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  const int closed = ::dup(file);
  ::close(closed);
  const struct {
    std::string value;
    std::optional<int> taken;
  } cases[] = {
      {std::to_string(pipe_fds[1]), pipe_fds[1]},
      {std::to_string(file), file},
      {std::to_string(pipe_fds[0]), std::nullopt},
      {std::to_string(read_only), std::nullopt},
      {std::to_string(directory), std::nullopt},
      {std::to_string(closed), std::nullopt},
      {"0", std::nullopt}, {"1", std::nullopt}, {"2", std::nullopt},
      {"", std::nullopt}, {"3x", std::nullopt}, {" 3", std::nullopt}, {"-1", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(handoff_descriptor(c.value.c_str()), c.taken) << "'" << c.value << "'";
  EXPECT_EQ(handoff_descriptor(nullptr), std::nullopt);
  for (const int fd : {pipe_fds[0], pipe_fds[1], file, read_only, directory}) ::close(fd);
}

TEST(AppFile, SaysWhyItCouldNotBeCommitted) {
  TempDir dir;
  fs::create_directory(dir / "Vok-App.Txt");
  EXPECT_EQ(commit_file(dir / "Vok-App.Txt", "x"), std::errc::is_a_directory);
  EXPECT_EQ(commit_file(dir / "missing" / "Vok-App.Txt", "x"), std::errc::no_such_file_or_directory);
}

}  // namespace

}  // namespace vok
