// The program as a hostile user or environment would try it: output that
// stalls, floods of input, standard descriptors closed, a file-size limit on
// the screen, too few descriptors. (Every signal that ends a process is in
// the faults' table, by where it comes.)
// Whatever happens the terminal is given back and nothing is lost: an
// earlier application file stays as it was, and a run that could go on does.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/checks.h"
#include "tests/support/program_run.h"
#include "tests/support/bouncing.h"
#include "tests/support/expected_sections.h"
#include "tests/e2e/fault.h"
#include "tests/e2e/places.h"
#include "tests/support/pty_session.h"
#include "tests/support/screen_text.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

namespace fs = std::filesystem;

#ifdef VOK_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
constexpr const char* kSanitizersNeedMore = "the sanitizers need more than the limit leaves";

const std::string kPrlimit = "/usr/bin/prlimit";

using Robustness = Fault;

std::string signal_name(int s) { return sigabbrev_np(s); }

// SIGXFSZ never ends the program: sent by another process, it is ignored.
TEST_F(Robustness, FileSizeSignalIsIgnored) {
  app.start(options());
  ASSERT_TRUE(reach_coder_field(app));
  app.signal(SIGXFSZ);
  app.send("cal" + finish_coder_form());
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_TRUE(terminal_given_back(app));
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), pascal_application()));
}

// `ulimit -f 4; vok-app > out`: the screen's writes fail at the limit, which
// is the screen lost, not a death by SIGXFSZ.
TEST_F(Robustness, AFileSizeLimitOnTheScreenIsTheScreenLost) {
  TempDir kept;
  CommandOptions o;
  o.input = " \r\r\r\r\r";
  o.cwd = dir.path();
  o.output_file = kept / "screen";
  const CommandResult r = run_command({kPrlimit, "--fsize=2048", VOK_APP_PATH}, o);
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 74);
  EXPECT_EQ(r.err, "vok-app: the screen can no longer be written\n");
  expect_earlier_file_alone();
}

// A reader that stalls (here the terminal's output stopped, as a suspended
// SSH client leaves it) keeps the program's writes waiting; a terminating
// signal still ends it at once, with the terminal's modes back.
class StalledOutput : public Robustness, public testing::WithParamInterface<int> {
 protected:
  // Sends the signal with the output still stalled, and then resumes it; true
  // when the program ended by the signal within a bounded time.
  ::testing::AssertionResult ends_by_the_signal() {
    app.signal(GetParam());
    const bool ended = app.wait_for([&] { return app.signalled() || app.exited(); }, PtySession::Duration(3000));
    app.resume_output();
    if (!ended) return ::testing::AssertionFailure() << "still running with its output stalled";
    if (!app.wait_exit()) return ::testing::AssertionFailure() << "its output never ended";
    if (app.end_signal() != GetParam()) return ::testing::AssertionFailure() << "ended otherwise";
    return ::testing::AssertionSuccess();
  }
};

TEST_P(StalledOutput, ASignalStillEndsTheProgram) {
  app.start(options());
  ASSERT_TRUE(reach_coder_field(app));
  app.stall_output();
  // Enough echo, and the confirmation's wipe, to fill what the terminal holds.
  app.send("cal" + finish_coder_form());
  for (int i = 0; i < 40; ++i) app.resize(80 + i % 2, 25);  // each a full redraw
  app.wait_for([] { return false; }, PtySession::Duration(300));
  ASSERT_TRUE(app.running());
  // Keys the program, waiting to write, never reads: given back, the terminal
  // must not hand them to the shell, where the Enter would run them.
  app.send("echo typed ahead\r");
  ASSERT_TRUE(ends_by_the_signal());
  EXPECT_TRUE(app.modes_restored());
  EXPECT_EQ(printable(app.unread_input()), "");
  // Its waits were its own: the shell's description never made non-blocking.
  EXPECT_EQ(app.shared_flags() & O_NONBLOCK, 0);
  expect_earlier_file_alone();
}

// The program waiting for a key when the window is resized: the redraw waits
// on the stalled reader, and the signal that comes meanwhile still ends the
// program at once, with no key to wake it.
TEST_P(StalledOutput, ASignalEndsTheRedrawAfterAResize) {
  app.start(options());
  ASSERT_TRUE(reach_coder_field(app));
  app.stall_output();
  app.resize(81, 25);
  app.wait_for([] { return false; }, PtySession::Duration(300));
  ASSERT_TRUE(app.running());
  ASSERT_TRUE(ends_by_the_signal());
  EXPECT_TRUE(app.modes_restored());
  expect_earlier_file_alone();
}

// SIGSEGV stands for the crashes, which give the terminal back from their handler.
INSTANTIATE_TEST_SUITE_P(Signals, StalledOutput, testing::Values(SIGTERM, SIGINT, SIGQUIT, SIGHUP, SIGUSR1, SIGSEGV),
                         [](const auto& info) { return signal_name(info.param); });

// The same with standard output a pipe that nobody reads.
TEST_F(Robustness, ASignalEndsTheProgramWhenNobodyReadsItsOutput) {
  int out[2], in[2];
  ASSERT_EQ(::pipe(out), 0);
  ASSERT_EQ(::pipe(in), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::close_range(3, ~0U, 0);
    if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
    ::signal(SIGTERM, SIG_DFL);
    ::execl(VOK_APP_PATH, VOK_APP_PATH, nullptr);
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(in[0]);
  // The pipe fills with the intro's reveal within its first steps.
  ::usleep(1'500'000);
  ::kill(child, SIGTERM);
  int status = 0;
  bool ended = false;
  for (int i = 0; i < 300 && !ended; ++i) {
    ended = ::waitpid(child, &status, WNOHANG) == child;
    if (!ended) ::usleep(10'000);
  }
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  ::close(out[0]);
  ::close(in[1]);
  ASSERT_TRUE(ended) << "still running with its output unread";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  expect_earlier_file_alone();
}

// `vok-app < /dev/zero` under `ulimit -v 30000`: each zero byte is a key
// (Ctrl-@) that the field ignores. The keys cost neither memory nor more than
// their own time: the program is still taking them when the signal ends it.
TEST_F(Robustness, AnEndlessFloodOfKeysWithLittleMemory) {
  if (kSanitized) GTEST_SKIP() << kSanitizersNeedMore;
  PtyOptions o = options();
  o.keyboard_file = "/dev/zero";
  o.stderr_apart = true;
  o.runner = {kPrlimit, "--as=30720000"};
  app.start(o);
  ASSERT_TRUE(app.wait_for_text(24, "eNTeR YoUR NaMe"));
  app.wait_for([] { return false; }, PtySession::Duration(2000));
  ASSERT_TRUE(app.running()) << "ended with " << app.exit_status() << ": " << app.error_output();
  app.signal(SIGTERM);
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.end_signal(), SIGTERM);
  EXPECT_TRUE(terminal_given_back(app));
  EXPECT_EQ(app.error_output(), "");
  expect_earlier_file_alone();
}

// A megabyte typed during a wipe: what the keyboard buffer cannot hold is
// dropped, and the run goes on as before.
TEST_F(Robustness, AMegabyteTypedDuringAWipe) {
  app.start(options());
  ASSERT_TRUE(bouncing(app));
  app.send(" ");
  app.send(std::string(1 << 20, '\0'));  // Ctrl-@, which no field takes
  // Keys that come while the buffer is full are dropped too: these wait
  // until the program is reading the field again.
  ASSERT_TRUE(app.wait_for_text(24, "eNTeR YoUR NaMe"));
  app.wait_for([] { return false; }, PtySession::Duration(500));
  app.send("\r\r\r\r\r");
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_TRUE(terminal_given_back(app));
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), empty_application()));
}

struct Closed {
  const char* name;
  std::vector<int> fds;
  int status;         // -1: runs to its end
  const char* said;   // on standard error, when it is open
};

void PrintTo(const Closed& c, std::ostream* os) { *os << c.name; }

const Closed kClosed[] = {
    {"Input", {0}, 74, "vok-app: keyboard input ended\n"},
    {"Output", {1}, 74, "vok-app: the screen can no longer be written\n"},
    {"InputAndOutput", {0, 1}, 74, "vok-app: keyboard input ended\n"},
    {"Error", {2}, -1, ""},
};

class ClosedAtStart : public Robustness, public testing::WithParamInterface<Closed> {};

TEST_P(ClosedAtStart, IsTheEndOfThatDescriptorAndNoneOfTheProgramsOwnTakesIt) {
  const Closed& c = GetParam();
  PtyOptions o = options();
  o.closed = c.fds;
  o.stderr_apart = std::find(c.fds.begin(), c.fds.end(), 2) == c.fds.end();
  app.start(o);
  if (c.status >= 0) {
    ASSERT_TRUE(app.wait_exit());
    EXPECT_EQ(app.exit_status(), c.status);
    EXPECT_EQ(app.error_output(), c.said);
    EXPECT_EQ(app.output(), "") << "the terminal was written";
    EXPECT_TRUE(app.modes_restored());
    expect_earlier_file_alone();
    return;
  }
  ASSERT_TRUE(started(app));
  // The closed one is held on /dev/null, not taken by the signals' pipe.
  const fs::path fd = fs::path("/proc") / std::to_string(app.pid()) / "fd" / std::to_string(c.fds.front());
  EXPECT_EQ(fs::read_symlink(fd), "/dev/null");
  app.send(" \r\r\r\r\r");
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_TRUE(terminal_given_back(app));
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), empty_application()));
}

INSTANTIATE_TEST_SUITE_P(Descriptors, ClosedAtStart, testing::ValuesIn(kClosed),
                         [](const auto& info) { return std::string(info.param.name); });

// With no descriptor for the signals' pipe the program cannot run: it says
// what failed, leaves the terminal as it was, and ends with status 71.
TEST_F(Robustness, TooFewDescriptorsToRunIsASystemFailure) {
  if (kSanitized) GTEST_SKIP() << kSanitizersNeedMore;
  PtyOptions o = options();
  o.stderr_apart = true;
  o.runner = {kPrlimit, "--nofile=4"};
  app.start(o);
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 71);
  EXPECT_EQ(app.error_output(), "vok-app: cannot make the pipe that signals wake the program by: Too many open files\n");
  EXPECT_EQ(app.output(), "");
  EXPECT_TRUE(app.modes_restored());
  expect_earlier_file_alone();
}

}  // namespace

}  // namespace vok
