// vok-app-read --follow as a group runs it on a live spool: the real
// program, files renamed into place the way the form commits them, and
// SIGTERM to end it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/reader/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The follower, its standard output read a line at a time.
class Follower {
 public:
  Follower(const std::vector<std::string>& args, const fs::path& err_file) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(err, STDERR_FILENO);
      std::vector<char*> argv{const_cast<char*>(VOK_APP_READ)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
  }
  ~Follower() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }

  // The next line, or what came before the time ran out.
  std::string line(std::chrono::milliseconds patience = 10s) {
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
      if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
        std::string got = buffer_.substr(0, end + 1);
        buffer_.erase(0, end + 1);
        return got;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd p{out_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return buffer_;
      char chunk[4096];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return buffer_;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // How many directories it watches, as the kernel counts them.
  int watches() const {
    int n = 0;
    const fs::path fds = "/proc/" + std::to_string(pid_) + "/fdinfo";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fds, ec)) {
      std::ifstream in(e.path());
      for (std::string l; std::getline(in, l);) n += l.rfind("inotify wd:", 0) == 0;
    }
    return n;
  }

  bool wait_for_watches(int n) const {
    for (int i = 0; i < 1000; ++i) {
      if (watches() >= n) return true;
      ::usleep(10'000);
    }
    return false;
  }

  // The status it ends with of its own, within `patience`; -1 if it does not.
  int end(std::chrono::milliseconds patience = 10s) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
      }
      ::usleep(10'000);
    }
    return -1;
  }

  // SIGTERM, and the status it ends with.
  int stop(int signal = SIGTERM) {
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool ended_ = false;
  std::string buffer_;
};

// Puts `bytes` at `dir`/`name` as the form does: a temporary file beside it,
// renamed into place.
void commit(const fs::path& dir, const std::string& name, const std::string& bytes) {
  const fs::path temp = dir / ("." + name + ".k3J9aQ");
  std::ofstream(temp, std::ios::binary) << bytes;
  fs::rename(temp, dir / name);
}

TEST(Follow, PrintsEachApplicationThatLandsOnceAndEndsOnSigterm) {
  for (const int signal : {SIGTERM, SIGINT}) {
    TempDir dir;
    const fs::path spool = dir / "spool";
    fs::create_directories(spool / "20270104-134501-Old000");
    commit(spool / "20270104-134501-Old000", "Vok-App.Txt", header_bytes("Old", "", "1"));
    fs::create_directory(spool / "20270104-140000-Going0");  // a form still running
    std::ofstream(spool / "sessions.log") << "a line\n";

    Follower f({"--follow", "--json", spool.string()}, dir / "err");
    ASSERT_TRUE(f.wait_for_watches(2));

    commit(spool / "20270104-140000-Going0", "Vok-App.Txt", header_bytes("Ann", "", "17"));
    EXPECT_EQ(f.line(), R"({"file":")" + spool.string() +
                            R"(/20270104-140000-Going0/Vok-App.Txt","arrival":"2027-01-04T14:00:00Z","name":"Ann",)"
                            R"("handle":"","age":"17","positions":[],"sections":{}})" "\n");

    // A session's directory made after the start, then at once its file,
    // which may land before the directory is watched.
    fs::create_directory(spool / "20270104-141000-NewOne");
    commit(spool / "20270104-141000-NewOne", "Vok-App.Txt", header_bytes("Bo", "", "9"));
    EXPECT_EQ(f.line(), R"({"file":")" + spool.string() +
                            R"(/20270104-141000-NewOne/Vok-App.Txt","arrival":"2027-01-04T14:10:00Z","name":"Bo",)"
                            R"("handle":"","age":"9","positions":[],"sections":{}})" "\n");

    // The log rotated, an empty session removed, a damaged arrival.
    fs::rename(spool / "sessions.log", spool / "sessions.log.1");
    std::ofstream(spool / "sessions.log") << "a new line\n";
    fs::create_directory(spool / "20270104-142000-Gone00");
    fs::remove(spool / "20270104-142000-Gone00");
    fs::create_directory(spool / "rescue");
    commit(spool / "rescue", "Vok-App-Rs7Tq2.Txt", "call Ann back\n");
    const std::string damaged = f.line();
    EXPECT_EQ(damaged.rfind(R"({"file":")" + spool.string() + R"(/rescue/Vok-App-Rs7Tq2.Txt","arrival":")", 0), 0u)
        << damaged;
    EXPECT_NE(damaged.find(R"("error":"offset 0: expected ' ' of )"), std::string::npos) << damaged;

    EXPECT_EQ(f.stop(signal), 0);
    EXPECT_EQ(f.line(100ms), "");  // nothing printed twice, nothing old
  }
}

TEST(Follow, ATableGetsItsHeadingAndARowEach) {
  TempDir dir;
  const fs::path spool = dir / "spool";
  fs::create_directories(spool);
  Follower f({"--follow", "--table", spool.string()}, dir / "err");
  EXPECT_EQ(f.line(), kTableHeading);
  ASSERT_TRUE(f.wait_for_watches(1));
  fs::create_directory(spool / "20270104-141000-NewOne");
  commit(spool / "20270104-141000-NewOne", "Vok-App.Txt", header_bytes("Bo", "Bee", "9"));
  EXPECT_EQ(f.line(), "2027-01-04 14:10   Bee            Bo               9\n");
  EXPECT_EQ(f.stop(), 0);
}

// The spool itself removed: said, and with nothing left to watch the
// follower ends.
TEST(Follow, EndsWhenNoSpoolIsLeft) {
  TempDir dir;
  const fs::path spool = dir / "spool";
  fs::create_directories(spool / "20270104-140000-Going0");
  Follower f({"--follow", spool.string()}, dir / "err");
  ASSERT_TRUE(f.wait_for_watches(2));
  fs::remove_all(spool);
  EXPECT_EQ(f.end(), 1);
  EXPECT_EQ(f.line(100ms), "");
  std::ifstream in(dir / "err");
  const std::string err{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(err, "vok-app-read: " + spool.string() + ": no longer there, not watched any more\n");
}

}  // namespace

}  // namespace vok
