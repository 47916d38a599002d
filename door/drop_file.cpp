#include "door/drop_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "command_line/escaped_name.h"

namespace vok {

namespace {

constexpr int kNotADropFile = 65;
constexpr int kCannotRead = 66;
constexpr std::size_t kDoor32Lines = 11;
constexpr std::size_t kDoorSysLines = 52;

DropReading bad(std::string problem, int status = kNotADropFile) { return {std::nullopt, std::move(problem), status}; }

// Lines end in CR LF (as DOS wrote them) or LF; trailing blanks are no part
// of a value.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // A DOS end-of-file mark, or a last empty line, is no line of values.
  while (!lines.empty() && (lines.back().empty() || lines.back() == "\x1a")) lines.pop_back();
  return lines;
}

std::optional<int> number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string line_named(std::size_t n, std::string_view what, std::string_view said) {
  return "line " + std::to_string(n) + ", " + std::string(what) + ", is '" + escaped_name(said) + "'";
}

DropReading door32(const std::vector<std::string_view>& lines) {
  if (lines.size() < kDoor32Lines)
    return bad("DOOR32.SYS has " + std::to_string(lines.size()) + " lines, not " + std::to_string(kDoor32Lines));
  DropFile drop;
  drop.format = DropFormat::Door32Sys;
  const std::optional<int> comm = number(lines[0]);
  if (comm == 1) return bad("DOOR32.SYS names a serial line (comm type 1): this door runs local or on telnet only");
  if (comm != 0 && comm != 2) return bad("DOOR32.SYS: " + line_named(1, "the comm type", lines[0]));
  if (comm == 2) {
    drop.telnet = true;
    const std::optional<int> handle = number(lines[1]);
    if (!handle || *handle < 0) return bad("DOOR32.SYS: " + line_named(2, "the socket handle", lines[1]));
    drop.handle = *handle;
  }
  const std::optional<int> emulation = number(lines[9]);
  if (!emulation || *emulation < 0 || *emulation > 4)
    return bad("DOOR32.SYS: " + line_named(10, "the emulation", lines[9]));
  drop.ansi = *emulation != 0;
  drop.alias = std::string(lines[6]);
  return {drop, {}, 0};
}

DropReading door_sys(const std::vector<std::string_view>& lines) {
  if (lines.size() < kDoorSysLines)
    return bad("DOOR.SYS has " + std::to_string(lines.size()) + " lines, not " + std::to_string(kDoorSysLines));
  DropFile drop;
  drop.format = DropFormat::DoorSys;
  if (!lines[0].starts_with("COM") && !lines[0].starts_with("com"))
    return bad("DOOR.SYS: " + line_named(1, "the COM port", lines[0]));
  const std::string_view graphics = lines[19];
  if (!same_letters(graphics, "GR") && !same_letters(graphics, "NG") && !same_letters(graphics, "7E"))
    return bad("DOOR.SYS: " + line_named(20, "the graphics mode", graphics));
  drop.ansi = same_letters(graphics, "GR");
  const std::optional<int> rows = number(lines[20]);
  if (!rows || *rows < 0 || *rows > 255) return bad("DOOR.SYS: " + line_named(21, "the screen length", lines[20]));
  if (*rows > 0) drop.rows = *rows;
  drop.alias = std::string(lines[35]);
  return {drop, {}, 0};
}

std::string_view base_name(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

DropReading parse_drop_file(std::string_view name, std::string_view contents) {
  if (contents.size() > kLargestDropFile) return bad("the drop file is larger than a drop file can be (64 KiB)");
  if (contents.find('\0') != std::string_view::npos) return bad("the drop file holds a NUL byte: it is no drop file");
  const std::vector<std::string_view> lines = lines_of(contents);
  const std::string_view base = base_name(name);
  if (same_letters(base, "DOOR32.SYS")) return door32(lines);
  if (same_letters(base, "DOOR.SYS")) return door_sys(lines);
  // Another name (a board may write a node's copy under its own): DOOR.SYS
  // opens with the COM port, DOOR32.SYS with the comm type.
  if (!lines.empty() && (lines[0].starts_with("COM") || lines[0].starts_with("com"))) return door_sys(lines);
  return door32(lines);
}

DropReading read_drop_file(const std::filesystem::path& file) {
  const std::string name = escaped_name(file.string());
  // Non-blocking, so that a FIFO with no writer is refused rather than waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return bad("cannot read the drop file " + name + ": " + std::strerror(errno), kCannotRead);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return bad("the drop file " + name + " is not a regular file", kCannotRead);
  }
  std::string contents;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return bad("cannot read the drop file " + name + ": " + std::strerror(error), kCannotRead);
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
    if (contents.size() > kLargestDropFile) break;
  }
  ::close(fd);
  DropReading reading = parse_drop_file(file.filename().string(), contents);
  if (!reading.drop) reading.problem = name + ": " + reading.problem;
  return reading;
}

}  // namespace vok
