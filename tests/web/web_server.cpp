#include "tests/web/web_server.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace vok {

namespace {

// Waits for `pid` to end, killing it once `patience` is over: its exit
// status, or -1 when it was killed or ended by a signal.
int wait_or_kill(pid_t pid, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

pid_t WebServer::spawn(const WebServerSetup& setup, int out) {
  std::vector<std::string> words = {VOK_WEB_PATH, "--listen", "127.0.0.1:0", "--spool", spool_path_.string(),
                                    "--program", VOK_APP_PATH, "--page", VOK_WEB_PAGE};
  words.insert(words.end(), setup.options.begin(), setup.options.end());
  const std::string err = (output_ / "stderr").string();
  // Made before the fork: a test's other threads may hold the allocator's
  // lock, which the child would wait on for ever.
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out, 1);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (err_fd >= 0) dup2(err_fd, 2);
    if (setup.max_files != 0) {
      const rlimit limit{setup.max_files, setup.max_files};
      setrlimit(RLIMIT_NOFILE, &limit);
    }
    if (setup.user != 0 && (setgroups(0, nullptr) != 0 || setgid(setup.group) != 0 || setuid(setup.user) != 0))
      _exit(126);
    // Nothing of the test's own reaches the server.
    close_range(3, ~0U, 0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

WebServerEnd WebServer::run_to_end(WebServerSetup setup) {
  WebServerEnd end;
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  WebServer server(NotStarted{}, setup);
  const pid_t pid = server.spawn(setup, out[1]);
  close(out[1]);
  const int status = wait_or_kill(pid, std::chrono::seconds(10));
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) end.out.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  end.status = status;
  end.err = server.error_text();
  return end;
}

WebServer::WebServer(NotStarted, const WebServerSetup& setup)
    : spool_path_(setup.spool.empty() ? own_spool_.path() : setup.spool) {}

WebServer::WebServer(WebServerSetup setup) : WebServer(NotStarted{}, setup) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  pid_ = spawn(setup, out[1]);
  close(out[1]);
  // "vok-app-web: listening on 127.0.0.1:PORT", then how many sessions it
  // takes, in one write.
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  while (read(out[0], &c, 1) == 1 && c != '\n') sessions_line_ += c;
  close(out[0]);
  const auto colon = line.rfind(':');
  if (colon == std::string::npos || line.find("listening on") == std::string::npos)
    throw std::runtime_error("vok-app-web did not start: " + line + error_text());
  port_ = static_cast<unsigned short>(std::stoi(line.substr(colon + 1)));
}

WebServer::~WebServer() {
  if (pid_ > 0) stop();
}

int WebServer::stop(std::chrono::milliseconds patience, int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  const int status = wait_or_kill(pid_, patience);
  pid_ = -1;
  return status;
}

void WebServer::kill_now() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string WebServer::error_text() const { return output_.read("stderr"); }

std::vector<std::filesystem::path> session_dirs_in(const std::filesystem::path& spool) {
  std::vector<std::filesystem::path> dirs;
  // Every directory but the spool's two folders, so that one made under a
  // passing name and left there shows too.
  for (const auto& entry : std::filesystem::directory_iterator(spool))
    if (entry.is_directory() && entry.path().filename() != "downloads" && entry.path().filename() != "rescue")
      dirs.push_back(entry.path());
  std::sort(dirs.begin(), dirs.end());
  return dirs;
}

std::vector<std::filesystem::path> WebServer::session_dirs() const { return session_dirs_in(spool_path_); }

std::vector<std::string> WebServer::log_lines() const {
  std::ifstream in(spool_path_ / "sessions.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> one_address_may_hold(int sessions) {
  const std::string n = std::to_string(sessions);
  return {"--per-address", n, "--session-burst", n, "--connections-per-address", std::to_string(sessions + 16)};
}

std::vector<pid_t> children_of(pid_t pid) {
  std::vector<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process that ends while its entry is read fails the read (ESRCH),
    // which the stream library throws: it is no child any more.
    std::string text;
    try {
      text = read_file(entry.path() / "stat");
    } catch (const std::ios_base::failure&) {
      continue;
    }
    const auto paren = text.rfind(')');
    if (paren == std::string::npos) continue;
    std::istringstream rest(text.substr(paren + 2));
    char state;
    pid_t parent;
    rest >> state >> parent;
    if (parent == pid) children.push_back(std::stoi(name));
  }
  return children;
}

long proportional_kib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  for (std::string key; in >> key;) {
    long value = 0;
    if (key == "Pss:" && in >> value) return value;
    in.ignore(1 << 20, '\n');
  }
  return 0;
}

std::chrono::microseconds processor_time(pid_t pid) {
  // The scheduler's own count, in nanoseconds on a processor: finer than
  // the clock ticks of /proc/PID/stat.
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long nanoseconds = 0;
  in >> nanoseconds;
  return std::chrono::microseconds(nanoseconds / 1000);
}

}  // namespace vok
