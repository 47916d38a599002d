#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_dir.h"
#include "writers/app_file.h"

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

}  // namespace

}  // namespace vok
