// A bulletin board's drop file, as a board writes it for a door: what this
// form needs of it is how the caller is connected, whether the caller's
// terminal shows ANSI graphics, the screen length and the caller's alias.
//   DOOR32.SYS: 11 lines: 1 comm type (0 local, 1 serial, 2 telnet), 2 the
//     comm or socket handle, 3 baud, 4 the board, 5 the user's record, 6 the
//     real name, 7 the alias, 8 security, 9 minutes left, 10 emulation
//     (0 ASCII, 1 ANSI, 2 Avatar, 3 RIP, 4 MaxGraphics), 11 the node.
//   DOOR.SYS: 52 lines; 1 the COM port (COM0: local), 20 the graphics mode
//     ("GR" ANSI graphics, "NG" none, "7E" 7-bit), 21 the screen length,
//     36 the alias. On a board of this system it goes with standard input
//     and output.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vok {

enum class DropFormat { Door32Sys, DoorSys };

struct DropFile {
  DropFormat format = DropFormat::Door32Sys;
  // Whether the connection is a telnet connection: DOOR32.SYS's comm type 2.
  bool telnet = false;
  // The connection's descriptor; none: standard input and output.
  std::optional<int> handle;
  bool ansi = false;          // the caller's terminal shows ANSI graphics
  std::optional<int> rows;    // the caller's screen length, when given
  std::string alias;          // as the board wrote it, for the log only
};

struct DropReading {
  std::optional<DropFile> drop;
  std::string problem;  // set when drop is empty: one line for standard error
  // The exit status for the problem: 66 the file cannot be read, 65 it is
  // not a drop file this program reads.
  int status = 0;
};

// Larger than this, a file is no drop file: it is not read whole.
inline constexpr std::size_t kLargestDropFile = 64 * 1024;

// Reads a drop file's contents; `name` (its file name) tells the format,
// DOOR32.SYS or DOOR.SYS in any case, and else its first line does.
DropReading parse_drop_file(std::string_view name, std::string_view contents);

// Reads the file and parses it.
DropReading read_drop_file(const std::filesystem::path& file);

}  // namespace vok
