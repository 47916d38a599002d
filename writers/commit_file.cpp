#include "writers/commit_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vok {

namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

// ".Vok-App.Txt." and six characters that mkstemp chooses.
std::string temporary_prefix(std::string_view target) {
  // Appended, not `"." + target`, which GCC 12 at -O3 misreads (-Wrestrict).
  std::string prefix(1, '.');
  prefix.append(target);
  prefix.push_back('.');
  return prefix;
}
constexpr std::size_t kUniqueLength = 6;

std::error_code write_all(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return last_error();
    if (n == 0) return std::make_error_code(std::errc::io_error);
    done += static_cast<std::size_t>(n);
  }
  return {};
}

// A file-size limit must fail the write, not kill the program.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &saved_);
  }
  ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &saved_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction saved_ {};
};

mode_t creation_mode() {
  // A new file gets the permissions an ordinary create would give it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Makes the temporary file beside `target`: its descriptor, and its path in `temp`.
int make_temporary(const std::filesystem::path& target, std::string& temp) {
  std::string name = temporary_prefix(target.filename().string());
  name.append(kUniqueLength, 'X');
  temp = (target.parent_path() / name).string();
  const int fd = ::mkstemp(temp.data());
  if (fd >= 0) ::fchmod(fd, creation_mode());
  return fd;
}

}  // namespace

std::error_code commit_file(const std::filesystem::path& target, std::string_view bytes) {
  std::string temp;
  const int fd = make_temporary(target, temp);
  if (fd < 0) return last_error();
  std::error_code error;
  {
    FileSizeSignalIgnored guard;
    error = write_all(fd, bytes);
  }
  if (!error && ::fsync(fd) != 0) error = last_error();
  if (::close(fd) != 0 && !error) error = last_error();
  // rename replaces a symbolic link named like the target, never its target.
  if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = last_error();
  if (error) ::unlink(temp.c_str());
  return error;
}

std::error_code try_directory(const std::filesystem::path& dir, std::string_view target) {
  const std::filesystem::path path = dir / std::filesystem::path(target);
  // A directory of that name would refuse the rename at the very end.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  // Tried as the commit does it: a temporary file made and removed.
  std::string temp;
  const int fd = make_temporary(path, temp);
  if (fd < 0) return last_error();
  ::close(fd);
  ::unlink(temp.c_str());
  return {};
}

std::vector<std::string> leftover_temporaries(const std::filesystem::path& dir, std::string_view target) {
  const std::string prefix = temporary_prefix(target);
  std::vector<std::string> names;
  std::error_code ignored;
  for (std::filesystem::directory_iterator it(dir, ignored), end; !ignored && it != end; it.increment(ignored)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + kUniqueLength && name.starts_with(prefix)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::filesystem::path> save_elsewhere(std::string_view bytes, const std::filesystem::path& dir,
                                                    std::string_view target, std::error_code& why) {
  // "Vok-App-" and six characters of mkstemps's choosing, then ".Txt".
  const std::filesystem::path name(target);
  const std::string suffix = name.extension().string();
  std::string file = name.stem().string();
  file.append("-").append(kUniqueLength, 'X').append(suffix);
  std::string path = (dir / file).string();
  // mkstemps makes the file 0600: answers saved in a shared place stay private.
  const int fd = ::mkstemps(path.data(), static_cast<int>(suffix.size()));
  if (fd < 0) {
    why = last_error();
    return std::nullopt;
  }
  {
    FileSizeSignalIgnored guard;
    why = write_all(fd, bytes);
  }
  if (!why && ::fsync(fd) != 0) why = last_error();
  if (::close(fd) != 0 && !why) why = last_error();
  if (!why) return std::filesystem::path(path);
  ::unlink(path.c_str());
  return std::nullopt;
}

std::optional<int> handoff_descriptor(const char* value) {
  if (value == nullptr) return std::nullopt;
  const std::string_view text(value);
  int fd = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
  // Never the keyboard, the screen or the messages.
  if (error != std::errc() || end != text.data() + text.size() || fd <= STDERR_FILENO) return std::nullopt;
  struct stat st {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY || ::fstat(fd, &st) != 0) return std::nullopt;
  if (!S_ISFIFO(st.st_mode) && !S_ISREG(st.st_mode)) return std::nullopt;
  return fd;
}

std::error_code hand_over(int fd, std::string_view bytes) {
  std::error_code why;
  {
    FileSizeSignalIgnored guard;
    // The reader may have gone: a failed write, not the end of the program.
    struct sigaction ignore {}, saved {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved);
    why = write_all(fd, bytes);
    sigaction(SIGPIPE, &saved, nullptr);
  }
  if (::close(fd) != 0 && !why) why = last_error();
  return why;
}

}  // namespace vok
