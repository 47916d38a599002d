#include "reader/follow.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "command_line/escaped_name.h"

namespace vok {

namespace {

constexpr const char* kProgram = "vok-app-read";
// A spool's own events: what lands in it, a session's directory made.
constexpr std::uint32_t kSpoolEvents = IN_MOVED_TO | IN_CLOSE_WRITE | IN_CREATE | IN_ONLYDIR;
constexpr std::uint32_t kSessionEvents = IN_MOVED_TO | IN_CLOSE_WRITE | IN_ONLYDIR;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

class Follower {
 public:
  Follower(int inotify, const std::function<bool(const Input&)>& landed, std::ostream& err)
      : inotify_(inotify), landed_(landed), err_(err) {}

  bool watch_spool(const std::string& dir) {
    const int wd = ::inotify_add_watch(inotify_, dir.c_str(), kSpoolEvents);
    if (wd < 0) {
      complain(dir, std::string("cannot watch: ") + std::strerror(errno));
      return false;
    }
    watched_[wd] = {dir, true};
    ++spools_;
    return true;
  }

  // A directory of the spool that may still get a file: one with none yet,
  // or one that is no session's (the rescue folder).
  void watch_session(const std::string& dir, bool scan) {
    const std::size_t slash = dir.find_last_of('/');
    const bool session = session_start(std::string_view(dir).substr(slash + 1)).has_value();
    if (session && scan) {
      if (!spool_files_in(dir).empty()) return;  // its file is in: nothing more comes
    }
    const int wd = ::inotify_add_watch(inotify_, dir.c_str(), kSessionEvents);
    if (wd < 0) {
      if (errno != ENOENT && errno != ENOTDIR) complain(dir, std::string("cannot watch: ") + std::strerror(errno));
      return;
    }
    watched_[wd] = {dir, false};
  }

  // Every application file there now counts as seen.
  void start(const std::string& spool) {
    for (const Input& in : spool_files(spool)) seen(in);
  }

  // Each directory of the spool that may still get a file is watched.
  void watch_sessions(const std::string& spool) {
    for_each_directory(spool, [&](const std::string& dir) { watch_session(dir, true); });
  }

  // The files that landed while the watches were set up.
  bool catch_up(const std::string& spool) {
    for (const Input& in : spool_files(spool))
      if (seen(in) && !landed_(in)) return false;
    return true;
  }

  int run(int signals) {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      pollfd fds[2] = {{signals, POLLIN, 0}, {inotify_, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        complain("inotify", std::strerror(errno));
        return 1;
      }
      if (fds[0].revents != 0) return 0;
      const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        complain("inotify", std::strerror(errno));
        return 1;
      }
      for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        at += sizeof(inotify_event) + e->len;
        if (!event(*e)) return 1;
      }
      if (spools_ == 0) return 1;
    }
  }

 private:
  struct Watched {
    std::string dir;
    bool spool;
  };

  static std::vector<Input> spool_files_in(const std::string& dir) {
    std::vector<Input> out;
    for (Input& in : spool_files(dir))
      if (in.problem.empty()) out.push_back(std::move(in));
    return out;
  }

  template <typename F>
  static void for_each_directory(const std::string& spool, F f) {
    DIR* d = ::opendir(spool.c_str());
    if (d == nullptr) return;
    while (const dirent* e = ::readdir(d)) {
      const std::string_view name = e->d_name;
      if (name == "." || name == "..") continue;
      const std::string path = joined(spool, name);
      struct stat st {};
      if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) f(path);
    }
    ::closedir(d);
  }

  // Whether `in` is new; it is seen from now on. A file is known by its
  // name and its inode, so that one renamed onto an old name is new.
  bool seen(const Input& in) {
    struct stat st {};
    return seen(in.path, ::stat(in.path.c_str(), &st) == 0 ? st.st_ino : 0);
  }
  bool seen(const std::string& path, ino_t inode) { return seen_.emplace(path, inode).second; }

  bool arrived(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;  // gone again at once
    Input in{path, arrival_of(path, st)};
    if (!S_ISREG(st.st_mode)) in.problem = "not a regular file";
    return !seen(path, st.st_ino) || landed_(in);
  }

  bool event(const inotify_event& e) {
    const auto w = watched_.find(e.wd);
    if (e.mask & IN_Q_OVERFLOW) {
      for (const auto& [wd, dir] : std::map(watched_))
        if (dir.spool && !catch_up(dir.dir)) return false;
      return true;
    }
    if (w == watched_.end()) return true;
    const Watched where = w->second;
    if (e.mask & IN_IGNORED) {
      watched_.erase(w);
      if (where.spool) {
        --spools_;
        complain(where.dir, "no longer there, not watched any more");
      }
      return true;
    }
    if (e.len == 0) return true;
    const std::string name = e.name;
    const std::string path = joined(where.dir, name);
    if (e.mask & IN_ISDIR) {
      if (!where.spool || !(e.mask & (IN_CREATE | IN_MOVED_TO))) return true;
      // Its file may have come before the watch did.
      watch_session(path, false);
      for (const Input& in : spool_files_in(path))
        if (seen(in) && !landed_(in)) return false;
      return true;
    }
    if (!(e.mask & (IN_MOVED_TO | IN_CLOSE_WRITE)) || !application_name(name)) return true;
    if (!arrived(path)) return false;
    // A session gets one file: its directory need not be watched any more.
    if (!where.spool && session_start(std::string_view(where.dir).substr(where.dir.find_last_of('/') + 1))) {
      ::inotify_rm_watch(inotify_, e.wd);
    }
    return true;
  }

  void complain(const std::string& what, const std::string& why) {
    err_ << kProgram << ": " << escaped_name(what) << ": " << why << '\n';
    err_.flush();
  }

  int inotify_;
  const std::function<bool(const Input&)>& landed_;
  std::ostream& err_;
  std::map<int, Watched> watched_;
  std::size_t spools_ = 0;
  std::set<std::pair<std::string, ino_t>> seen_;
};

}  // namespace

int follow(const std::vector<std::string>& dirs, const std::function<bool(const Input&)>& landed,
           std::ostream& err) {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  if (::sigprocmask(SIG_BLOCK, &stop, nullptr) != 0) return 1;
  const Descriptor signals(::signalfd(-1, &stop, SFD_CLOEXEC));
  const Descriptor inotify(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
  if (signals.get() < 0 || inotify.get() < 0) {
    err << kProgram << ": cannot watch: " << std::strerror(errno) << '\n';
    return 1;
  }
  Follower f(inotify.get(), landed, err);
  // What is there before the watches is old; what lands while they are set
  // up is caught up with once they are.
  for (const std::string& dir : dirs) f.start(dir);
  for (const std::string& dir : dirs) {
    if (!f.watch_spool(dir)) return 1;
    f.watch_sessions(dir);
  }
  for (const std::string& dir : dirs)
    if (!f.catch_up(dir)) return 1;
  return f.run(signals.get());
}

}  // namespace vok
