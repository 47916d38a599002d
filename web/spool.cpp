#include "web/spool.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "writers/commit_file.h"

namespace vok::web {

namespace {

constexpr const char* kLogName = "sessions.log";
constexpr const char* kOldLogName = "sessions.log.1";
constexpr const char* kDirTime = "%Y%m%d-%H%M%S";
constexpr const char* kApplication = "Vok-App.Txt";
// In each live session's directory: who made it.
constexpr const char* kOwnerName = "owner";
// A session's directory is made under a name of this kind, its owner
// written in, and only then renamed to its session's name.
constexpr const char* kNewDirPrefix = ".new-";
// A session's directory on its way out, renamed so: by its server, once
// the session left nothing in it, or by the one start that sweeps it.
const std::string kEndedPrefix = ".ended-";
constexpr const char* kRescueDir = "rescue";
constexpr const char* kDownloadsDir = "downloads";
// A session takes two inodes: its directory and its file.
constexpr unsigned long kInodesASession = 2;

std::system_error system_error(const std::string& what) { return {errno, std::generic_category(), what}; }

std::string format_utc(Clock::time_point t, const char* format) {
  const std::time_t seconds = Clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  // strftime returns the length, or 0 when the text does not fit in the buffer, which gives an
  // empty string.
  return std::string(text, std::strftime(text, sizeof text, format, &tm));
}

// When the session named `name` started, from its name.
std::optional<Clock::time_point> started(const std::string& name) {
  std::tm tm{};
  const char* end = strptime(name.c_str(), kDirTime, &tm);
  if (end == nullptr) return std::nullopt;
  return Clock::from_time_t(timegm(&tm));
}

bool is_session_dir_name(const std::string& name) {
  static const std::regex kName(R"(\d{8}-\d{6}-[A-Za-z0-9]{6})");
  return std::regex_match(name, kName);
}

std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string first_line(const std::filesystem::path& file) {
  std::string text = read_text(file);
  return text.substr(0, text.find('\n'));
}

// A process by its id and the time it started (in clock ticks since boot,
// as /proc gives it), so that an id used again is another process.
struct Process {
  long pid = -1;
  std::string started;
};

std::optional<std::string> process_start(long pid) {
  const std::string stat = read_text("/proc/" + std::to_string(pid) + "/stat");
  // The name in parentheses may hold anything: the fields after its end.
  const auto name_end = stat.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(name_end + 1));
  std::string field;
  std::string state;
  fields >> state;
  // Field 3 is the state, field 22 the start time.
  for (int number = 4; number <= 22 && fields >> field; ++number) {}
  if (state == "Z" || state == "X") return std::string("ended");
  return field;
}

// Who a server is: the machine, by its host name and the boot, and the process.
struct Owner {
  std::string host;
  std::string boot;
  Process process;
};

const Owner& this_server() {
  static const Owner self = [] {
    Owner owner;
    std::array<char, 256> host{};
    if (gethostname(host.data(), host.size() - 1) == 0) owner.host = host.data();
    owner.boot = first_line("/proc/sys/kernel/random/boot_id");
    owner.process.pid = getpid();
    owner.process.started = process_start(owner.process.pid).value_or("");
    return owner;
  }();
  return self;
}

// One field a line: "pid 4242".
std::string owner_text(const Owner& owner) {
  return "server vok-app-web\npid " + std::to_string(owner.process.pid) + "\nstarted " + owner.process.started +
         "\nboot " + owner.boot + "\nhost " + owner.host + "\n";
}

std::optional<Owner> read_owner(const std::filesystem::path& dir) {
  std::ifstream in(dir / kOwnerName);
  if (!in) return std::nullopt;
  std::map<std::string, std::string> fields;
  for (std::string line; std::getline(in, line);) {
    const auto space = line.find(' ');
    if (space != std::string::npos) fields[line.substr(0, space)] = line.substr(space + 1);
  }
  Owner owner{fields["host"], fields["boot"], {-1, fields["started"]}};
  const std::string& pid = fields["pid"];
  std::from_chars(pid.data(), pid.data() + pid.size(), owner.process.pid);
  return owner;
}

enum class Whose { nobody, gone, alive, elsewhere };

// Another host's directory is that host's business; one of this host's
// earlier boots is surely nobody's any more.
Whose whose(const Owner& owner) {
  const Owner& self = this_server();
  if (owner.host != self.host) return Whose::elsewhere;
  if (owner.boot != self.boot || owner.process.pid <= 0) return Whose::gone;
  if (const auto start = process_start(owner.process.pid))
    return *start == owner.process.started ? Whose::alive : Whose::gone;
  // No /proc to read: the process runs if a signal could reach it.
  return ::kill(static_cast<pid_t>(owner.process.pid), 0) == 0 || errno == EPERM ? Whose::alive : Whose::gone;
}

// A directory that names no owner is a finished session's, or one an older
// server made, or one whose owner file a crash of the machine emptied:
// nobody's.
Whose whose(const std::filesystem::path& dir) {
  const auto owner = read_owner(dir);
  return owner && !owner->host.empty() ? whose(*owner) : Whose::nobody;
}

// A directory being made is named after its maker before its owner file is
// in it: ".new-HOST-PID-STARTED-" and six characters.
std::string new_dir_prefix() {
  const Owner& self = this_server();
  return std::string(kNewDirPrefix) + self.host + '-' + std::to_string(self.process.pid) + '-' +
         self.process.started + '-';
}

Whose maker(const std::string& name) {
  std::vector<std::string> parts;
  std::string rest = name.substr(std::string_view(kNewDirPrefix).size());
  for (int i = 0; i < 3; ++i) {
    const auto dash = rest.rfind('-');
    if (dash == std::string::npos) return Whose::nobody;
    parts.push_back(rest.substr(dash + 1));
    rest.resize(dash);
  }
  Owner owner{rest, this_server().boot, {-1, parts[1]}};
  std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), owner.process.pid);
  return whose(owner);
}

char random_name_char() {
  static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char byte = 0;
  // 248 of 256 values map evenly onto the 62 characters.
  do {
    while (getrandom(&byte, 1, 0) != 1) {}
  } while (byte >= 248);
  return kChars[byte % kChars.size()];
}

// A directory moved to `to` only if nothing has that name: never onto an
// empty directory of the same name, as a plain rename would.
int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  const int done = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  // A file system without the flag: a plain rename, which our directory's
  // owner file keeps from replacing another's, since it is never empty.
  if (done != 0 && errno == EINVAL) return ::rename(from.c_str(), to.c_str());
  return done;
}

// The log as it stands under its name, open and locked: a server that
// opened it just before another moved it away opens the new one instead.
int open_locked_log(const std::filesystem::path& file) {
  for (;;) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return fd;
    struct stat opened {};
    struct stat named {};
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
    if (::fstat(fd, &opened) == 0 && ::stat(file.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
        opened.st_dev == named.st_dev)
      return fd;
    ::close(fd);
  }
}

// Whether `dir` holds its owner file at most.
bool only_owner_in(const std::filesystem::path& dir) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
    if (it->path().filename() != kOwnerName) return false;
  return !error;
}

void remove_ended(const std::filesystem::path& dir) {
  ::unlink((dir / kOwnerName).c_str());
  ::rmdir(dir.c_str());
}

void make_private_dir(const std::filesystem::path& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) throw system_error("cannot make " + dir.string());
}

}  // namespace

std::string utc_time(Clock::time_point t) { return format_utc(t, "%Y-%m-%dT%H:%M:%SZ"); }

bool is_download_token(const std::string& token) {
  static const std::regex kToken("[0-9a-f]{64}");
  return std::regex_match(token, kToken);
}

Spool::Spool(std::filesystem::path root, std::uint64_t log_limit) : root_(std::move(root)), log_limit_(log_limit) {
  std::filesystem::create_directories(root_);
}

std::filesystem::path Spool::new_session_dir(Clock::time_point start) const {
  const std::string what = "cannot make a session directory in " + root_.string();
  std::string made = (root_ / (new_dir_prefix() + "XXXXXX")).string();
  if (!mkdtemp(made.data())) throw system_error(what);
  const std::filesystem::path dir = made;
  // Nobody looks into the directory before it is renamed: the owner file
  // needs no temporary file of its own, nor a flush to the disk.
  const int fd = ::open((dir / kOwnerName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (const std::error_code error = fd < 0 ? std::error_code(errno, std::generic_category())
                                           : hand_over(fd, owner_text(this_server()))) {
    ::unlink((dir / kOwnerName).c_str());
    ::rmdir(made.c_str());
    throw std::system_error(error, what);
  }
  for (;;) {
    std::string name = format_utc(start, kDirTime) + '-';
    for (int i = 0; i < 6; ++i) name += random_name_char();
    const std::filesystem::path session = root_ / name;
    if (rename_no_replace(dir, session) == 0) return session;
    if (errno == EEXIST || errno == ENOTEMPTY) continue;
    const int error = errno;
    ::unlink((dir / kOwnerName).c_str());
    ::rmdir(made.c_str());
    throw std::system_error(error, std::generic_category(), what);
  }
}

void Spool::check_sessions_possible() const {
  const std::filesystem::path dir = new_session_dir(Clock::now());
  ::unlink((dir / kOwnerName).c_str());
  if (::rmdir(dir.c_str()) != 0) throw system_error("cannot remove the session directory " + dir.string());
}

std::optional<std::string> Spool::short_of_space(std::uint64_t min_free) const {
  struct statvfs fs {};
  if (::statvfs(root_.c_str(), &fs) != 0) return std::string("cannot see its free space: ") + std::strerror(errno);
  const std::uint64_t free_bytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
  if (free_bytes < min_free)
    return std::to_string(free_bytes >> 20) + " MiB free, less than the " + std::to_string(min_free >> 20) +
           " MiB it must keep";
  // A file system without a count of inodes says it has none at all; a
  // session takes one more for its owner while it runs.
  if (fs.f_files != 0 && fs.f_favail < kInodesASession + 1) return "no inodes free";
  return std::nullopt;
}

std::string Spool::log_line(Clock::time_point start, Clock::time_point end, const std::filesystem::path& dir,
                            const std::string& address, const std::string& outcome) {
  return utc_time(start) + ' ' + utc_time(end) + ' ' + dir.filename().string() + " from " + address + ' ' + outcome;
}

void Spool::log(Clock::time_point start, Clock::time_point end, const std::filesystem::path& dir,
                const std::string& address, const std::string& outcome) const {
  const std::string line = log_line(start, end, dir, address, outcome) + '\n';
  const std::filesystem::path file = root_ / kLogName;
  int fd = open_locked_log(file);
  struct stat st {};
  // The log is bounded: the older half goes, a whole file at a time. Moved
  // under the lock, so that of two servers that find it full only one
  // moves it; the other finds the new one.
  if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 &&
      static_cast<std::uint64_t>(st.st_size) + line.size() > log_limit_ &&
      ::rename(file.c_str(), (root_ / kOldLogName).c_str()) == 0) {
    ::close(fd);
    fd = open_locked_log(file);
  }
  if (fd < 0) throw std::system_error(errno, std::generic_category(), kLogName);
  const ssize_t written = ::write(fd, line.data(), line.size());
  const int error = errno;
  ::close(fd);
  if (written != static_cast<ssize_t>(line.size()))
    throw std::system_error(written < 0 ? error : ENOSPC, std::generic_category(), kLogName);
}

void Spool::remove_if_empty(const std::filesystem::path& dir) {
  if (only_owner_in(dir)) {
    // Out of every sweep's sight before its owner goes, so that no start
    // takes it for a gone server's meanwhile.
    const std::filesystem::path ended = dir.parent_path() / (kEndedPrefix + dir.filename().string());
    if (::rename(dir.c_str(), ended.c_str()) == 0) return remove_ended(ended);
  }
  ::unlink((dir / kOwnerName).c_str());
  ::rmdir(dir.c_str());
}

Sweep Spool::sweep_interrupted() const {
  std::vector<std::filesystem::path> dirs;
  std::error_code error;
  for (std::filesystem::directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!it->is_directory(error)) continue;
    if (is_session_dir_name(name)) dirs.push_back(it->path());
    // Killed while it made a session's directory, before it was named:
    // nothing but its owner file is in it.
    else if (std::error_code ignored; name.starts_with(kNewDirPrefix) && maker(name) == Whose::gone)
      std::filesystem::remove_all(it->path(), ignored);
    // Killed while it removed one, after its line.
    else if (name.starts_with(kEndedPrefix) && only_owner_in(it->path()))
      remove_ended(it->path());
  }
  std::sort(dirs.begin(), dirs.end());
  Sweep sweep;
  const auto now = Clock::now();
  // Nobody knows any more who it was or when it ended: found now. Each is
  // claimed first, in a step only one of several servers starting at once
  // can take, then logged, and given back if the log fails, for the next
  // start.
  const auto log_interrupted = [&](const std::filesystem::path& dir) {
    log(started(dir.filename().string()).value_or(now), now, dir, "unknown", "interrupted");
  };
  for (const auto& dir : dirs) {
    const std::string name = dir.filename().string();
    const Whose owner = whose(dir);
    if (owner == Whose::alive || owner == Whose::elsewhere) continue;
    if (only_owner_in(dir)) {
      const std::filesystem::path ended = root_ / (kEndedPrefix + name);
      if (::rename(dir.c_str(), ended.c_str()) != 0) continue;
      try {
        log_interrupted(dir);
      } catch (...) {
        ::rename(ended.c_str(), dir.c_str());
        throw;
      }
      remove_ended(ended);
      sweep.swept.push_back(name);
      continue;
    }
    std::error_code error;
    const bool finished = std::filesystem::exists(dir / kApplication, error);
    // A file whose server died before its line is logged once, as its
    // owner goes.
    if (owner == Whose::gone) {
      const std::string owner_file = read_text(dir / kOwnerName);
      if (::unlink((dir / kOwnerName).c_str()) != 0) continue;
      try {
        log_interrupted(dir);
      } catch (...) {
        std::ofstream(dir / kOwnerName) << owner_file;
        throw;
      }
    }
    if (!finished) sweep.kept.push_back(name);
  }
  return sweep;
}

std::filesystem::path Spool::rescue_dir() const { return std::filesystem::absolute(root_ / kRescueDir); }

// It may have been made by hand: it is made private to the server.
std::vector<std::string> Spool::prepare_rescue() const {
  const std::filesystem::path folder = rescue_dir();
  make_private_dir(folder);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    throw std::runtime_error(folder.string() + " is not a directory of the server's own");
  if ((st.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
    throw system_error("cannot make " + folder.string() + " private");
  std::vector<std::string> kept;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error)) kept.push_back(it->path().filename().string());
  std::sort(kept.begin(), kept.end());
  return kept;
}

std::optional<std::filesystem::path> Spool::rescue(const std::filesystem::path& dir, const std::string& bytes) const {
  const std::filesystem::path folder = root_ / kRescueDir;
  try {
    make_private_dir(folder);
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  const std::filesystem::path file = folder / (dir.filename().string() + ".Txt");
  if (commit_file(file, bytes)) return std::nullopt;
  return file;
}

// SPOOL/downloads/TOKEN holds when it expires (milliseconds since the
// epoch) and the file, relative to the spool.
bool Spool::offer(const std::string& token, const std::filesystem::path& file, Clock::time_point expires) const {
  const std::filesystem::path folder = root_ / kDownloadsDir;
  try {
    make_private_dir(folder);
  } catch (const std::system_error&) {
    return false;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(expires.time_since_epoch()).count();
  return !commit_file(folder / token, std::to_string(ms) + ' ' + file.lexically_relative(root_).string() + '\n');
}

std::optional<std::filesystem::path> Spool::offered(const std::string& token, Clock::time_point now) const {
  if (!is_download_token(token)) return std::nullopt;
  const std::string entry = first_line(root_ / kDownloadsDir / token);
  const auto space = entry.find(' ');
  if (space == std::string::npos) return std::nullopt;
  long long ms = 0;
  if (std::from_chars(entry.data(), entry.data() + space, ms).ec != std::errc()) return std::nullopt;
  if (Clock::time_point(std::chrono::milliseconds(ms)) <= now) return std::nullopt;
  // Only what a server offers: a session's file or a rescued one.
  const std::filesystem::path file = entry.substr(space + 1);
  if (file.empty()) return std::nullopt;
  const std::string first = file.begin()->string();
  const bool session_file = is_session_dir_name(first) && file == std::filesystem::path(first) / kApplication;
  const bool rescued = first == kRescueDir && std::distance(file.begin(), file.end()) == 2 &&
                       file.filename().string().ends_with(".Txt") &&
                       is_session_dir_name(file.stem().string());
  if (!session_file && !rescued) return std::nullopt;
  return root_ / file;
}

void Spool::forget_expired(Clock::time_point now) const {
  std::error_code error;
  for (std::filesystem::directory_iterator it(root_ / kDownloadsDir, error), end; !error && it != end;
       it.increment(error)) {
    const std::string token = it->path().filename().string();
    if (is_download_token(token) && !offered(token, now)) ::unlink(it->path().c_str());
  }
}

}  // namespace vok::web
