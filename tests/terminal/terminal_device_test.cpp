// The device on pipes, as in a scripted run: key bytes in through the decoder,
// the renderer's bytes out in one write, and the ends of input and output.
#include "terminal/terminal_device.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_text.h"
#include "tests/support/terminal_entries.h"

namespace vok {

namespace {

class Pipe {
 public:
  Pipe() {
    if (::pipe(fds_) != 0) throw std::runtime_error("pipe");
  }
  ~Pipe() {
    close_reader();
    close_writer();
  }
  int reader() const { return fds_[0]; }
  int writer() const { return fds_[1]; }
  void write(std::string_view bytes) const { ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  // Everything written so far, without waiting for more.
  std::string drain() const {
    ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds_[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }
  void close_reader() {
    if (fds_[0] >= 0) ::close(fds_[0]);
    fds_[0] = -1;
  }
  void close_writer() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2];
};

class TerminalDeviceOnPipes : public testing::Test {
 protected:
  std::vector<int> keys(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(device.read_key());
    return out;
  }

  Pipe keyboard;
  Pipe screen;
  TerminalDevice device{keyboard.reader(), screen.writer(), ColourMode::Ansi16};
};

TEST_F(TerminalDeviceOnPipes, ReadsKeysThroughTheDecoder) {
  keyboard.write("a\x1b[A\xC3\xA9\x7f\r");
  EXPECT_EQ(keys(6), (std::vector<int>{'a', 0, 72, 0x82, 8, 13}));
}

TEST_F(TerminalDeviceOnPipes, ALoneEscapeArrivesOnceTheWaitHasPassed) {
  keyboard.write("\x1b");
  EXPECT_EQ(device.read_key(), 27);
}

TEST_F(TerminalDeviceOnPipes, TellsWhetherAKeyIsWaitingWithoutWaiting) {
  EXPECT_FALSE(device.key_waiting());
  keyboard.write("x");
  EXPECT_TRUE(device.key_waiting());
  EXPECT_EQ(device.read_key(), 'x');
  EXPECT_FALSE(device.key_waiting());
}

TEST_F(TerminalDeviceOnPipes, TheEndOfInputEndsTheKeyboardAfterItsLastKeys) {
  keyboard.write("q\x1b");
  keyboard.close_writer();
  EXPECT_EQ(keys(2), (std::vector<int>{'q', 27}));  // the last Escape still counts
  EXPECT_THROW(device.read_key(), KeyboardEnded);
  EXPECT_THROW(device.key_waiting(), KeyboardEnded);
}

TEST_F(TerminalDeviceOnPipes, KeysTypedDuringADelayAreKept) {
  keyboard.write("k");
  device.wait(1);
  keyboard.close_writer();
  EXPECT_EQ(device.read_key(), 'k');
}

TEST_F(TerminalDeviceOnPipes, SendsEachFrameOnceAndTheBellWithTheNext) {
  ScreenState s;
  device.present(s);
  const std::string first = screen.drain();
  EXPECT_EQ(first, Renderer(ColourMode::Ansi16).render(s));
  device.present(s);
  EXPECT_EQ(screen.drain(), "");
  device.bell();
  device.present(s);
  EXPECT_EQ(screen.drain(), "\a");
}

TEST(TerminalDevice, ErasesAsTheTerminalsEntrySaysButNeverPastTheFormOnAScreenOfNoSize) {
  Pipe keyboard, screen;
  TerminalDevice device{keyboard.reader(), screen.writer(), ColourMode::Ansi16, xterm_256color()};
  ScreenState s;
  for (int i = 0; i < kCellBytes; i += 2) {
    s.cells[i] = ' ';
    s.cells[i + 1] = 0x17;
  }
  device.present(s);
  // A pipe has no size, so only ECH, which stays inside the form's 80 columns.
  const std::string out = screen.drain().substr(std::string_view("\x1b[0m\x1b[H\x1b[2J").size());
  EXPECT_NE(out.find("\x1b[80X"), std::string::npos) << printable(out);
  EXPECT_EQ(out.find("\x1b[K"), std::string::npos) << printable(out);
  EXPECT_EQ(out.find("\x1b[J"), std::string::npos) << printable(out);
}

TEST_F(TerminalDeviceOnPipes, AScreenNobodyReadsIsLost) {
  struct sigaction ignore{}, saved{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &saved);
  screen.close_reader();
  keyboard.write("k");
  device.present(ScreenState{});  // lost, but a delay such as the closing wipe's goes on
  device.wait(1);
  EXPECT_THROW(device.read_key(), ScreenLost);
  EXPECT_THROW(device.key_waiting(), ScreenLost);
  ::sigaction(SIGPIPE, &saved, nullptr);
}

// Type-ahead is bounded: a flood while the program is busy keeps the first
// keys and drops the rest, as the PC's keyboard buffer did.
TEST_F(TerminalDeviceOnPipes, AFloodDuringADelayKeepsTheFirstKeysAndDropsTheRest) {
  std::string flood;
  for (std::size_t i = 0; i < 3 * TypeAhead::kCapacity; ++i) flood += static_cast<char>('a' + i % 26);
  keyboard.write(flood);
  keyboard.close_writer();
  device.wait(100);
  std::string read;
  try {
    for (;;) read += static_cast<char>(device.read_key());
  } catch (const KeyboardEnded&) {
  }
  EXPECT_EQ(read, flood.substr(0, TypeAhead::kCapacity));
}

TEST_F(TerminalDeviceOnPipes, AKeyboardThatEndsDuringADelayEndsTheRunOnlyAtTheNextRead) {
  keyboard.close_writer();
  device.wait(1);
  device.wait(1);
  EXPECT_THROW(device.read_key(), KeyboardEnded);
}

}  // namespace

}  // namespace vok
