#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/app_run.h"
#include "tests/support/expected_sections.h"
#include "tests/support/screen_text.h"

namespace vok {

namespace {

namespace fs = std::filesystem;

using expected::header;

TEST(Run, NoPositionTickedWritesTheHeaderAlone) {
  AppRun r;
  r.details("Ann Example", "AcidByte", "17", "555-0134").enter();
  EXPECT_EQ(r.run(), 0);
  EXPECT_EQ(printable(r.file()), printable(header("Ann Example", "AcidByte", "17")));
  EXPECT_EQ(r.dir.listing(), "Vok-App.Txt");
  EXPECT_EQ(r.out.str(), "");
}

TEST(Run, ShowsTheClosingMessageInLightRedWithTheCursorAfterIt) {
  AppRun r;
  r.details().enter();
  ASSERT_EQ(r.run(), 0);
  const ScreenState& s = r.device.shown();
  EXPECT_EQ(row_text(s, 1, 1, 44), "Writing the application file to Vok-App.Txt ");
  EXPECT_EQ(row_text(s, 2, 1, 75),
            "Now go upload Vok-App.Txt to the specified BBS's, or email it to the right ");
  EXPECT_EQ(row_text(s, 3, 1, 75),
            "people! (If you're uploading it - zip it as Vok-Apxx.Zip, where the xx are ");
  EXPECT_EQ(row_text(s, 4, 1, 17), "your initials..) ");
  EXPECT_EQ(row_colours(s, 2, 1, 74), std::string(74, 'C'));
  EXPECT_EQ(s.x, 17);
  EXPECT_EQ(s.y, 4);
  EXPECT_EQ(s.cursor, CursorShape::Normal);
  for (int y = 5; y <= kRows; ++y) EXPECT_EQ(row_text(s, y), std::string(80, ' ')) << y;
}

TEST(Run, ReplacesAnEarlierFile) {
  AppRun r;
  r.dir.write("Vok-App.Txt", std::string(5000, 'x'));
  r.details("B").enter();
  ASSERT_EQ(r.run(), 0);
  EXPECT_EQ(r.file(), header("B", "", ""));
}

TEST(Run, ADirectoryNamedLikeTheFileTakesTheErrorExitBeforeTheIntro) {
  AppRun r;
  fs::create_directory(r.dir / "Vok-App.Txt");
  r.details("Ann").enter();
  EXPECT_EQ(r.run(), 75);
  EXPECT_EQ(r.out.str(), "Error Writing to file!");
  EXPECT_EQ(r.err.str(), "vok-app: cannot write Vok-App.Txt: Is a directory\n");
  // Nothing was asked: no delay of the intro's reveal, no key read.
  EXPECT_EQ(r.device.now(), 0u);
  EXPECT_EQ(r.device.keys_left(), 9u);
  EXPECT_TRUE(fs::is_directory(r.dir / "Vok-App.Txt"));
  EXPECT_EQ(r.dir.listing(), "Vok-App.Txt");
  const ScreenState& s = r.device.shown();
  for (int y = 1; y <= kRows; ++y) EXPECT_EQ(row_text(s, y), std::string(80, ' ')) << y;
  EXPECT_EQ(s.x, 1);
  EXPECT_EQ(s.y, 1);
}

TEST(Run, AnUnwritableDirectoryTakesTheErrorExitAndKeepsTheEarlierFile) {
  AppRun r;
  r.dir.write("Vok-App.Txt", "earlier");
  fs::permissions(r.dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  r.details().enter();
  // Root may write anywhere: the run goes on in a child as an ordinary user.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    ::_exit(r.run());
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 75);
  EXPECT_EQ(r.device.now(), 0u) << "the intro was shown";
  fs::permissions(r.dir.path(), fs::perms::owner_all);
  EXPECT_EQ(r.file(), "earlier");
  EXPECT_EQ(r.dir.listing(), "Vok-App.Txt");
}

// Fine at start, gone by the end: the answers are complete, and are kept.
TEST(Run, WhenTheDirectoryFailsAtTheEndTheAnswersAreSavedElsewhere) {
  AppRun r;
  r.details("Ann", "Acid", "17").enter();
  r.device.on_read = [&](const ScreenState&) {
    if (r.device.keys_left() == 1) fs::remove_all(r.dir.path());
  };
  ASSERT_EQ(r.run(), 75);
  EXPECT_EQ(r.out.str(), "Error Writing to file!");
  const std::string saved = r.elsewhere.listing();
  ASSERT_TRUE(saved.starts_with("Vok-App-") && saved.ends_with(".Txt") && saved.size() == 18) << saved;
  EXPECT_EQ(r.err.str(), "vok-app: cannot write Vok-App.Txt: No such file or directory\n"
                         "vok-app: the application was saved in " + (r.elsewhere / saved).string() + " instead\n");
  EXPECT_EQ(printable(r.elsewhere.read(saved)), printable(header("Ann", "Acid", "17")));
}

// Run by a server that keeps its applications in one place: the answers go
// back to it through the descriptor it gave, and nowhere else; when nobody
// reads it any more, they are saved elsewhere after all, and both are said.
TEST(Run, WhenTheDirectoryFailsAtTheEndTheAnswersArePassedOnThroughTheHandoff) {
  for (const bool reader : {true, false}) {
    SCOPED_TRACE(reader ? "the server reads" : "nobody reads");
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    if (!reader) ::close(pipe_fds[0]);
    AppRun r;
    r.handoff = pipe_fds[1];
    r.details("Ann", "Acid", "17").enter();
    r.device.on_read = [&](const ScreenState&) {
      if (r.device.keys_left() == 1) fs::remove_all(r.dir.path());
    };
    ASSERT_EQ(r.run(), 75);
    EXPECT_EQ(r.out.str(), "Error Writing to file!");
    const std::string fd = std::to_string(pipe_fds[1]);
    const std::string saved = r.elsewhere.listing();
    EXPECT_EQ(r.err.str(), "vok-app: cannot write Vok-App.Txt: No such file or directory\n" +
                               (reader ? "vok-app: the application was passed on through descriptor " + fd + " instead\n"
                                       : "vok-app: nor could it be passed on through descriptor " + fd +
                                             ": Broken pipe\nvok-app: the application was saved in " +
                                             (r.elsewhere / saved).string() + " instead\n"));
    if (reader) {
      EXPECT_EQ(saved, "") << "saved outside the server's directory";
    } else {
      EXPECT_EQ(printable(r.elsewhere.read(saved)), printable(header("Ann", "Acid", "17")));
    }
    EXPECT_EQ(::fcntl(pipe_fds[1], F_GETFD), -1) << "the handoff was left open";
    if (reader) {
      std::string passed;
      char buffer[4096];
      for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        passed.append(buffer, static_cast<std::size_t>(n));
      ::close(pipe_fds[0]);
      EXPECT_EQ(printable(passed), printable(header("Ann", "Acid", "17")));
    }
  }
}

TEST(Run, NamesTheTemporaryFilesKilledRunsLeftAndLeavesThem) {
  AppRun r;
  r.dir.write(".Vok-App.Txt.aaaaaa", "a whole application, never renamed");
  r.dir.write(".Vok-App.Txt.bbbbbb", "");
  r.details().enter();
  ASSERT_EQ(r.run(), 0);
  const std::string tail = " was left by a run that did not finish; it may hold an application, and is not removed, "
                           "as another run may still be writing it\n";
  EXPECT_EQ(r.err.str(), "vok-app: .Vok-App.Txt.aaaaaa" + tail + "vok-app: .Vok-App.Txt.bbbbbb" + tail);
  EXPECT_EQ(r.dir.listing(), ".Vok-App.Txt.aaaaaa .Vok-App.Txt.bbbbbb Vok-App.Txt");
  EXPECT_EQ(r.dir.read(".Vok-App.Txt.aaaaaa"), "a whole application, never renamed");
}

TEST(Run, TwoRunsInOneProcessShareNothing) {
  AppRun first;
  ScriptedDevice& keys = first.details("First Applicant", "One", "99").key(' ').enter();
  for (int i = 0; i < 19; ++i) keys.enter();  // every box and field of the coder form
  keys.key('Y');
  AppRun second;
  second.details("Second", "", "1").enter();
  ASSERT_EQ(first.run(), 0);
  ASSERT_EQ(second.run(), 0);
  EXPECT_EQ(second.file(), header("Second", "", "1"));
}

TEST(Run, AnEmptyScriptEndsAtTheIntro) {
  AppRun r;
  EXPECT_THROW(r.run(), ScriptEnded);
  EXPECT_EQ(r.dir.listing(), "");
}

TEST(Run, AnEndedScriptStopsTheRunWithoutAFile) {
  AppRun r;
  r.details("Half");
  EXPECT_THROW(r.run(), ScriptEnded);
  EXPECT_EQ(r.dir.listing(), "");
}

}  // namespace

}  // namespace vok
