#include "reader/command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/escaped_name.h"
#include "reader/render.h"
#include "version.h"

namespace vok {

namespace {

enum OptionId { kJson };

constexpr Option kOptions[] = {
    {"--json", "", "print one JSON object a line, one for each file", kJson},
};

std::string usage() {
  return "Usage: vok-app-read [--json] FILE...\n"
         "Print received VoK application files (Vok-App.Txt) as readable text.\n"
         "With FILE -, read standard input.\n"
         "\n" +
         option_lines(kOptions) +
         "\n"
         "Each file is checked against the layout of the application file. A file\n"
         "that does not match is named on standard error with the byte offset where\n"
         "it stops matching, and is not printed; the other files are still read.\n"
         "\n"
         "Exit status: 0 if every file was read, 1 if any was not, 2 for a usage error.\n";
}

// The name that stands for standard input, and how it is shown.
constexpr std::string_view kStandardInput = "-";
constexpr std::string_view kStandardInputShown = "standard input";

// `path` opened for reading if it is a regular file, or the reason why not.
// Opened without blocking, so that a FIFO with no writer (or a device that
// waits) cannot stall the reading of all the files after it.
int open_regular(const std::string& path, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("cannot read: ") + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

// The first `limit` bytes of what `fd` reads (all of an application file, and
// enough to show where anything else stops matching), or the reason why not.
// Closes `fd` unless it is standard input.
std::optional<std::string> read_all(int fd, std::size_t limit, std::string& why) {
  std::string bytes;
  char chunk[65536];
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("cannot read: ") + std::strerror(errno);
      if (fd != STDIN_FILENO) ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  if (fd != STDIN_FILENO) ::close(fd);
  return bytes;
}

// The file's first `limit` bytes, or the reason why not.
std::optional<std::string> read_file(const std::string& path, std::size_t limit, std::string& why) {
  if (path == kStandardInput) return read_all(STDIN_FILENO, limit, why);
  const int fd = open_regular(path, why);
  if (fd < 0) return std::nullopt;
  return read_all(fd, limit, why);
}

// The name as the heading and the complaints show it: nothing in it can
// drive the terminal.
std::string shown(const std::string& path) {
  return path == kStandardInput ? std::string(kStandardInputShown) : escaped_name(path);
}

}  // namespace

int read_applications(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                      const Layout& layout) {
  std::vector<const char*> pointers;
  for (const std::string& a : args) pointers.push_back(a.c_str());
  const Arguments said = parse_arguments(kOptions, pointers, true);
  if (!said.mistake.empty()) return usage_error(kReaderName, said.mistake, err);
  if (said.help) {
    out << usage();
    return 0;
  }
  if (said.version) {
    out << version_line(kReaderName, kVersion);
    return 0;
  }
  if (said.operands.empty()) {
    err << kReaderName << ": no file given\n" << usage();
    return kUsageError;
  }
  const bool json = !said.options.empty();  // --json is the only option of its own

  const std::size_t limit = longest_file(layout) + 1;
  int status = 0;
  bool printed = false;
  for (const std::string& file : said.operands) {
    std::string why;
    const std::optional<std::string> bytes = read_file(file, limit, why);
    std::string complaint;
    if (!bytes) {
      complaint = why;
    } else {
      const auto parsed = parse_application(*bytes, layout);
      if (const auto* app = std::get_if<Application>(&parsed)) {
        if (json) {
          out << as_json(file, *app) << '\n';
        } else {
          out << (printed ? "\n" : "") << "==> " << shown(file) << " <==\n" << as_text(*app) << '\n';
        }
        printed = true;
        continue;
      }
      complaint = describe(*bytes, std::get<Mismatch>(parsed));
    }
    // What was printed so far comes before the complaint on a shared terminal.
    out.flush();
    err << kReaderName << ": " << shown(file) << ": " << complaint << '\n';
    status = 1;
  }
  return status;
}

}  // namespace vok
