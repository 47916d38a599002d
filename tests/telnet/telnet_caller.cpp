#include "tests/telnet/telnet_caller.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "telnet/telnet_line.h"
#include "tests/support/encoded_glyphs.h"

namespace vok {

namespace {

using namespace telnet;

std::string said(std::uint8_t verb, std::uint8_t option) {
  return {static_cast<char>(kIAC), static_cast<char>(verb), static_cast<char>(option)};
}

}  // namespace

TelnetCaller::~TelnetCaller() {
  if (socket_ >= 0) ::close(socket_);
  if (pid_ > 0 && !exited_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (!errors_.empty()) std::filesystem::remove(errors_);
}

void TelnetCaller::start(const CallerOptions& options) {
  options_ = options;
  if (options.window) screen_.resize(options.window->columns, options.window->rows);
  if (options.bold_is_bright) screen_.show_bold_as_bright();
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) throw std::runtime_error("socketpair");
  char name[] = "/tmp/vok-telnet-errors-XXXXXX";
  const int err = ::mkstemp(name);
  if (err < 0) throw std::runtime_error("mkstemp");
  errors_ = name;
  std::vector<std::string> args = {program_.string()};
  args.insert(args.end(), options.args.begin(), options.args.end());
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(127);
    const int null = ::open("/dev/null", O_RDWR);
    // Out of the way of the numbers given below, and of dup2 to itself,
    // which would keep the close-on-exec flag.
    pair[1] = ::fcntl(pair[1], F_DUPFD_CLOEXEC, 100);
    const int errors = ::fcntl(err, F_DUPFD_CLOEXEC, 100);
    if (options.handle < 0) {
      ::dup2(pair[1], 0);
      ::dup2(pair[1], 1);
    } else {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(pair[1], options.handle);
    }
    ::dup2(errors, 2);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = options.env;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(err);
  ::close(pair[1]);
  socket_ = pair[0];
}

void TelnetCaller::write_raw(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(socket_, bytes.data(), bytes.size());
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;  // the program has gone: what it read shows in the test
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TelnetCaller::send(std::string_view bytes) {
  std::string out;
  for (const char c : from_utf8(bytes, options_.codeset)) {
    if (c == '\r') {
      out += options_.enter;
    } else {
      out += c;
      if (static_cast<std::uint8_t>(c) == kIAC) out += c;
    }
  }
  write_raw(out);
}

std::string TelnetCaller::window_bytes() const {
  std::string size;
  for (const int v : {options_.window->columns, options_.window->rows}) {
    for (const int b : {v >> 8, v & 255}) {
      size += static_cast<char>(b);
      if (b == kIAC) size += static_cast<char>(b);
    }
  }
  return std::string{static_cast<char>(kIAC), static_cast<char>(kSB), static_cast<char>(kWindowSize)} + size +
         std::string{static_cast<char>(kIAC), static_cast<char>(kSE)};
}

void TelnetCaller::resize(int columns, int rows) {
  options_.window = WindowSize{columns, rows};
  screen_.resize(columns, rows);
  write_raw(window_bytes());
}

void TelnetCaller::hang_up() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
}

void TelnetCaller::answer(std::uint8_t verb, std::uint8_t option) {
  if (!options_.answers) return;
  const bool asked_to_do = verb == kDO;
  if (verb == kDONT || verb == kWONT) return;
  bool agree = false;
  if (asked_to_do) {
    agree = (option == kTerminalType && !options_.terminal_type.empty()) ||
            (option == kWindowSize && options_.window) || (option == kBinary && options_.binary);
  } else {
    agree = option == kEcho || option == kSuppressGoAhead || (option == kBinary && options_.binary);
  }
  write_raw(said(asked_to_do ? (agree ? kWILL : kWONT) : (agree ? kDO : kDONT), option));
  if (agree && asked_to_do && option == kWindowSize) write_raw(window_bytes());
}

void TelnetCaller::subnegotiation() {
  if (!options_.answers) return;
  if (sub_.size() == 2 && static_cast<std::uint8_t>(sub_[0]) == kTerminalType &&
      static_cast<std::uint8_t>(sub_[1]) == kSend)
    write_raw(std::string{static_cast<char>(kIAC), static_cast<char>(kSB), static_cast<char>(kTerminalType),
                          static_cast<char>(kIs)} +
              options_.terminal_type + std::string{static_cast<char>(kIAC), static_cast<char>(kSE)});
}

void TelnetCaller::take(std::string_view bytes) {
  received_ += bytes;
  std::string text;
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    switch (state_) {
      case State::Data:
        if (b == kIAC) {
          state_ = State::Iac;
          command_ = c;
        } else {
          text += c;
        }
        break;
      case State::Iac:
        command_ += c;
        if (b == kIAC) {
          text += c;
          state_ = State::Data;
        } else if (b >= kWILL && b <= kDONT) {
          verb_ = b;
          state_ = State::Option;
        } else if (b == kSB) {
          sub_.clear();
          state_ = State::Sub;
        } else {
          commands_.push_back(command_);
          state_ = State::Data;
        }
        break;
      case State::Option:
        command_ += c;
        commands_.push_back(command_);
        answer(verb_, b);
        state_ = State::Data;
        break;
      case State::Sub:
        command_ += c;
        if (b == kIAC)
          state_ = State::SubIac;
        else
          sub_ += c;
        break;
      case State::SubIac:
        command_ += c;
        if (b == kSE) {
          commands_.push_back(command_);
          subnegotiation();
          state_ = State::Data;
        } else {
          sub_ += c;
          state_ = State::Sub;
        }
        break;
    }
  }
  data_ += text;
  screen_.write(options_.codeset == "UTF-8" ? text : to_utf8(text, options_.codeset));
}

void TelnetCaller::check_child() {
  if (pid_ <= 0 || exited_) return;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    exited_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
}

void TelnetCaller::read_some(int timeout_ms) {
  if (socket_ < 0) {
    ::poll(nullptr, 0, timeout_ms);
    return;
  }
  pollfd in{socket_, POLLIN, 0};
  if (::poll(&in, 1, timeout_ms) <= 0) return;
  char buffer[8192];
  const ssize_t n = ::read(socket_, buffer, sizeof buffer);
  if (n > 0) take(std::string_view(buffer, static_cast<std::size_t>(n)));
  else if (n == 0) ::poll(nullptr, 0, timeout_ms);  // the program's end: its status comes soon
}

bool TelnetCaller::wait_for(const std::function<bool()>& done, Duration timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    read_some(20);
  }
  return true;
}

bool TelnetCaller::wait_exit(Duration timeout) {
  const bool ended = wait_for(
      [this] {
        check_child();
        return exited_;
      },
      timeout);
  // What the program wrote before it ended is still to be read.
  while (ended && socket_ >= 0) {
    pollfd in{socket_, POLLIN, 0};
    if (::poll(&in, 1, 0) <= 0) break;
    char buffer[8192];
    const ssize_t n = ::read(socket_, buffer, sizeof buffer);
    if (n <= 0) break;
    take(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  return ended;
}

std::string TelnetCaller::error_output() const {
  std::ifstream in(errors_);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vok
