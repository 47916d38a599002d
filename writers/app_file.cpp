#include "app_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// ".Vok-App.Txt." and six characters that mkstemp chooses.
std::string temporary_prefix(std::string_view target) {
  // Appended, not `"." + target`, which GCC 12 at -O3 misreads (-Wrestrict).
  std::string prefix(1, '.');
  prefix.append(target);
  prefix.push_back('.');
  return prefix;
}
constexpr std::size_t kUniqueLength = 6;

bool write_all(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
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

}  // namespace

AppFile::~AppFile() { discard(); }

bool AppFile::fail() {
  error_ = std::error_code(errno, std::generic_category());
  return false;
}

bool AppFile::create(const std::filesystem::path& dir, std::string_view target) {
  target_ = dir / std::filesystem::path(target);
  std::string pattern = (dir / (temporary_prefix(target) + std::string(kUniqueLength, 'X'))).string();
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) return fail();
  temp_ = pattern;
  ::fchmod(fd_, creation_mode());
  return true;
}

bool AppFile::commit() {
  if (fd_ < 0) return false;
  bool ok;
  {
    FileSizeSignalIgnored guard;
    ok = write_all(fd_, data_) || fail();
  }
  ok = ok && (::fsync(fd_) == 0 || fail());
  ok = (::close(fd_) == 0 || fail()) && ok;
  fd_ = -1;
  // rename replaces a symbolic link named like the target, never its target.
  ok = ok && (::rename(temp_.c_str(), target_.c_str()) == 0 || fail());
  if (ok) temp_.clear();
  discard();
  return ok;
}

void AppFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

std::error_code try_directory(const std::filesystem::path& dir, std::string_view target) {
  // A directory of that name would refuse the rename at the very end.
  struct stat st {};
  if (::lstat((dir / std::filesystem::path(target)).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return std::make_error_code(std::errc::is_a_directory);
  AppFile trial;
  if (!trial.create(dir, target)) return trial.error();
  return {};  // the trial's file goes with it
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
  std::string path = (dir / (name.stem().string() + "-" + std::string(kUniqueLength, 'X') + suffix)).string();
  // mkstemps makes the file 0600: answers saved in a shared place stay private.
  const int fd = ::mkstemps(path.data(), static_cast<int>(suffix.size()));
  if (fd < 0) {
    why = std::error_code(errno, std::generic_category());
    return std::nullopt;
  }
  bool ok;
  {
    FileSizeSignalIgnored guard;
    ok = write_all(fd, bytes) && ::fsync(fd) == 0;
  }
  if (!ok) why = std::error_code(errno, std::generic_category());
  if (::close(fd) != 0 && ok) {
    why = std::error_code(errno, std::generic_category());
    ok = false;
  }
  if (ok) return std::filesystem::path(path);
  ::unlink(path.c_str());
  return std::nullopt;
}
