// Writes to the screen through a description of the program's own: they never
// block, never make the shared description non-blocking, and give up at once
// when told not to wait.
#include "terminal/output/screen_output.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace vok {

namespace {

struct PipeEnds {
  PipeEnds() {
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
  }
  ~PipeEnds() {
    for (int fd : fds)
      if (fd >= 0) ::close(fd);
  }
  int fds[2];
};

TEST(ScreenOutput, WritesWhatFitsAndLeavesTheSharedDescriptionBlocking) {
  PipeEnds p;
  ScreenOutput out(p.fds[1]);
  out.open_own();
  EXPECT_NE(out.crash_fd(), p.fds[1]);
  EXPECT_EQ(out.write("hello", ScreenOutput::Patience::UntilSignal), ScreenOutput::Result::Written);
  char got[8] = {};
  ASSERT_EQ(::read(p.fds[0], got, sizeof got), 5);
  EXPECT_EQ(std::string(got, 5), "hello");
  EXPECT_EQ(::fcntl(p.fds[1], F_GETFL) & O_NONBLOCK, 0);
}

TEST(ScreenOutput, WithoutPatienceGivesUpWhenTheReaderStalls) {
  PipeEnds p;
  ScreenOutput out(p.fds[1]);
  out.open_own();
  const std::string more_than_a_pipe_holds(1 << 20, 'x');
  EXPECT_EQ(out.write(more_than_a_pipe_holds, ScreenOutput::Patience::None), ScreenOutput::Result::GaveUp);
}

TEST(ScreenOutput, AReaderThatHasGoneIsAFailure) {
  struct sigaction ignore {}, saved {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &saved);
  PipeEnds p;
  ScreenOutput out(p.fds[1]);
  out.open_own();
  ::close(p.fds[0]);
  p.fds[0] = -1;
  EXPECT_EQ(out.write("x", ScreenOutput::Patience::UntilSignal), ScreenOutput::Result::Failed);
  ::sigaction(SIGPIPE, &saved, nullptr);
}

TEST(ScreenOutput, AFileIsWrittenThroughItsOwnDescription) {
  char name[] = "/tmp/vok-screen-output.XXXXXX";
  const int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  ::unlink(name);
  ASSERT_EQ(::write(fd, "ab", 2), 2);
  ScreenOutput out(fd);
  out.open_own();  // a file keeps its offset: reopened, it would be written over
  EXPECT_EQ(out.crash_fd(), fd);
  EXPECT_EQ(out.write("cd", ScreenOutput::Patience::UntilSignal), ScreenOutput::Result::Written);
  char got[4] = {};
  EXPECT_EQ(::pread(fd, got, 4, 0), 4);
  EXPECT_EQ(std::string(got, 4), "abcd");
  ::close(fd);
}

}  // namespace

}  // namespace vok
