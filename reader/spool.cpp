#include "reader/spool.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

namespace vok {

namespace {

constexpr std::string_view kSuffix = ".Txt";
// A session directory's name: its start in UTC, a dash, six characters.
constexpr std::string_view kSessionPattern = "YYYYMMDD-HHMMSS-XXXXXX";

std::string reason(int error) { return std::string("cannot read: ") + std::strerror(error); }

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};
using Dir = std::unique_ptr<DIR, DirCloser>;

// The names in `dir`, or the error that stopped the listing.
int names_in(const std::string& dir, std::vector<std::string>& names) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  Dir d(::fdopendir(fd));
  if (!d) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d.get());
    if (e == nullptr) return errno;
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
}

std::time_t mtime_of(const struct stat& st) { return st.st_mtim.tv_sec; }

// The application files in the directory `dir` one level down (a session's,
// or the rescue folder), added to `out`.
void session_files(const std::string& dir, std::vector<Input>& out) {
  std::vector<std::string> names;
  const int error = names_in(dir, names);
  // The servers remove a session's directory when its form ends without a file.
  if (error == ENOENT) return;
  const std::size_t slash = dir.find_last_of('/');
  const std::optional<std::time_t> started =
      session_start(slash == std::string::npos ? dir : std::string_view(dir).substr(slash + 1));
  if (error != 0) {
    out.push_back({dir, started, reason(error)});
    return;
  }
  for (const std::string& name : names) {
    if (!application_name(name)) continue;
    const std::string path = joined(dir, name);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      out.push_back({path, started, reason(errno)});
    } else if (!S_ISREG(st.st_mode)) {
      out.push_back({path, started ? started : std::optional(mtime_of(st)), "not a regular file"});
    } else {
      out.push_back({path, started ? started : std::optional(mtime_of(st))});
    }
  }
}

}  // namespace

bool application_name(std::string_view name) {
  if (name.size() <= kSuffix.size()) return false;
  const std::string_view end = name.substr(name.size() - kSuffix.size());
  return std::equal(end.begin(), end.end(), kSuffix.begin(), kSuffix.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

std::optional<std::time_t> session_start(std::string_view name) {
  if (name.size() != kSessionPattern.size()) return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    const char p = kSessionPattern[i];
    if (p == '-' ? c != '-' : p == 'X' ? !std::isalnum(c) : !std::isdigit(c)) return std::nullopt;
  }
  std::tm tm{};
  const std::string text(name);
  if (strptime(text.c_str(), "%Y%m%d-%H%M%S", &tm) == nullptr) return std::nullopt;
  return timegm(&tm);
}

std::optional<std::time_t> arrival_of(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return arrival_of(path, st);
}

std::optional<std::time_t> arrival_of(const std::string& path, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    const std::size_t before = path.find_last_of('/', slash - 1);
    const std::size_t from = before == std::string::npos ? 0 : before + 1;
    if (const auto t = session_start(std::string_view(path).substr(from, slash - from))) return t;
  }
  return mtime_of(st);
}

std::vector<Input> spool_files(const std::string& dir) {
  std::vector<std::string> names;
  std::vector<Input> out;
  if (const int error = names_in(dir, names); error != 0) {
    out.push_back({dir, std::nullopt, reason(error)});
    return out;
  }
  for (const std::string& name : names) {
    const std::string path = joined(dir, name);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      const int error = errno;
      struct stat link {};
      // A link that leads nowhere (or round in a loop) is named; a file
      // that went away between the listing and now is passed over.
      const bool named = application_name(name) || (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode));
      if (named) out.push_back({path, std::nullopt, reason(error)});
    } else if (S_ISDIR(st.st_mode)) {
      session_files(path, out);
    } else if (application_name(name)) {
      out.push_back({path, arrival_of(path, st), S_ISREG(st.st_mode) ? "" : "not a regular file"});
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const Input& a, const Input& b) {
    if (a.arrival.has_value() != b.arrival.has_value()) return a.arrival.has_value();
    if (a.arrival != b.arrival) return *a.arrival < *b.arrival;
    return a.path < b.path;
  });
  return out;
}

std::string joined(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (out.empty() || out.back() != '/') out += '/';
  return out.append(name);
}

namespace {
std::string utc(std::time_t t, const char* format) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[40];
  return std::string(text, std::strftime(text, sizeof text, format, &tm));
}
}  // namespace

std::string iso_time(std::time_t t) { return utc(t, "%Y-%m-%dT%H:%M:%SZ"); }
std::string table_time(std::time_t t) { return utc(t, "%Y-%m-%d %H:%M"); }
std::string csv_time(std::time_t t) { return utc(t, "%Y-%m-%d %H:%M:%S"); }

}  // namespace vok
