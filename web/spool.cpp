/*
 * Keeps the sessions' traces on disk under one root, with times in UTC. The constructor creates
 * the root, new_session_dir() makes a directory in it, and log() later names that directory in its
 * line. Failures there throw, whereas remove_if_empty() reports nothing.
 */
#include "web/spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace vok::web {

namespace {

std::string format_utc(Clock::time_point t, const char* format) {
  const std::time_t seconds = Clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  // strftime returns the length, or 0 when the text does not fit in the buffer, which gives an
  // empty string.
  return std::string(text, std::strftime(text, sizeof text, format, &tm));
}

}  // namespace

std::string utc_time(Clock::time_point t) { return format_utc(t, "%Y-%m-%dT%H:%M:%SZ"); }

Spool::Spool(std::filesystem::path root) : root_(std::move(root)) {
  std::filesystem::create_directories(root_);
}

std::filesystem::path Spool::new_session_dir(Clock::time_point start) const {
  std::string name = (root_ / (format_utc(start, "%Y%m%d-%H%M%S") + "-XXXXXX")).string();
  // mkdtemp replaces the X's inside name, so sessions started in the same second still get
  // different directories.
  if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + name);
  return name;
}

void Spool::log(Clock::time_point start, Clock::time_point end, const std::filesystem::path& dir,
                const std::string& address, const std::string& outcome) const {
  const std::string line = utc_time(start) + ' ' + utc_time(end) + ' ' + dir.filename().string() + " from " +
                           address + ' ' + outcome + '\n';
  const int fd = ::open((root_ / "sessions.log").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "sessions.log");
  const ssize_t written = ::write(fd, line.data(), line.size());
  // Saved first, because close may overwrite errno.
  const int error = errno;
  ::close(fd);
  // A short write sets no errno, so it is reported as a full disk.
  if (written != static_cast<ssize_t>(line.size()))
    throw std::system_error(written < 0 ? error : ENOSPC, std::generic_category(), "sessions.log");
}

// rmdir refuses a directory that still has entries, so no check is needed beforehand.
void Spool::remove_if_empty(const std::filesystem::path& dir) { ::rmdir(dir.c_str()); }

}  // namespace vok::web
