#include "web/spool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <regex>
#include <system_error>

namespace vok::web {

namespace {

constexpr const char* kLogName = "sessions.log";
constexpr const char* kOldLogName = "sessions.log.1";
constexpr const char* kDirTime = "%Y%m%d-%H%M%S";
// A session takes two inodes: its directory and its file.
constexpr unsigned long kInodesASession = 2;

std::string format_utc(Clock::time_point t, const char* format) {
  const std::time_t seconds = Clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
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

}  // namespace

std::string utc_time(Clock::time_point t) { return format_utc(t, "%Y-%m-%dT%H:%M:%SZ"); }

Spool::Spool(std::filesystem::path root, std::uint64_t log_limit) : root_(std::move(root)), log_limit_(log_limit) {
  std::filesystem::create_directories(root_);
}

std::filesystem::path Spool::new_session_dir(Clock::time_point start) const {
  std::string name = (root_ / (format_utc(start, kDirTime) + "-XXXXXX")).string();
  if (!mkdtemp(name.data()))
    throw std::system_error(errno, std::generic_category(), "cannot make a session directory in " + root_.string());
  return name;
}

void Spool::check_sessions_possible() const {
  const std::filesystem::path dir = new_session_dir(Clock::now());
  if (::rmdir(dir.c_str()) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot remove the session directory " + dir.string());
}

std::optional<std::string> Spool::short_of_space(std::uint64_t min_free) const {
  struct statvfs fs {};
  if (::statvfs(root_.c_str(), &fs) != 0) return std::string("cannot see its free space: ") + std::strerror(errno);
  const std::uint64_t free_bytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
  if (free_bytes < min_free)
    return std::to_string(free_bytes >> 20) + " MiB free, less than the " + std::to_string(min_free >> 20) +
           " MiB it must keep";
  // A file system without a count of inodes says it has none at all.
  if (fs.f_files != 0 && fs.f_favail < kInodesASession) return "no inodes free";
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
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  struct stat st {};
  // The log is bounded: the older half goes, a whole file at a time.
  if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 &&
      static_cast<std::uint64_t>(st.st_size) + line.size() > log_limit_ &&
      ::rename(file.c_str(), (root_ / kOldLogName).c_str()) == 0) {
    ::close(fd);
    fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  }
  if (fd < 0) throw std::system_error(errno, std::generic_category(), kLogName);
  const ssize_t written = ::write(fd, line.data(), line.size());
  const int error = errno;
  ::close(fd);
  if (written != static_cast<ssize_t>(line.size()))
    throw std::system_error(written < 0 ? error : ENOSPC, std::generic_category(), kLogName);
}

void Spool::remove_if_empty(const std::filesystem::path& dir) { ::rmdir(dir.c_str()); }

std::vector<std::string> Spool::sweep_interrupted() const {
  std::vector<std::filesystem::path> dirs;
  std::error_code error;
  for (std::filesystem::directory_iterator it(root_, error), end; !error && it != end; it.increment(error))
    if (is_session_dir_name(it->path().filename().string()) && it->is_directory(error)) dirs.push_back(it->path());
  std::sort(dirs.begin(), dirs.end());
  std::vector<std::string> kept;
  const auto now = Clock::now();
  for (const auto& dir : dirs) {
    const std::string name = dir.filename().string();
    if (std::filesystem::is_empty(dir, error) && !error) {
      // Nobody knows any more who it was or when it ended: found now. Logged
      // first, so that a log that fails leaves it for the next start.
      log(started(name).value_or(now), now, dir, "unknown", "interrupted");
      ::rmdir(dir.c_str());
    } else if (!std::filesystem::exists(dir / "Vok-App.Txt", error)) {
      kept.push_back(name);
    }
  }
  return kept;
}

}  // namespace vok::web
