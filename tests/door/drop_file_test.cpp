// Drop files as boards write them, and the broken ones a door may be given.
#include "door/drop_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace vok {

namespace {

std::string lines(const std::vector<std::string>& values, const char* end = "\r\n") {
  std::string out;
  for (const std::string& v : values) out += v + end;
  return out;
}

std::vector<std::string> door32(std::string comm, std::string handle, std::string emulation) {
  return {comm, handle, "38400", "Mystic 1.12", "12", "Ann Applicant", "Ann", "20", "55", emulation, "3"};
}

// A DOOR.SYS of 52 lines with the graphics mode, the screen length and the
// alias at their places.
std::vector<std::string> door_sys(std::string port, std::string graphics, std::string rows) {
  std::vector<std::string> v(52, "0");
  v[0] = port;
  v[9] = "Ann Applicant";
  v[19] = graphics;
  v[20] = rows;
  v[35] = "Ann";
  return v;
}

struct Good {
  const char* name;
  std::string file_name, contents;
  DropFormat format;
  bool telnet;
  std::optional<int> handle, rows;
  bool ansi;
};

const Good kGood[] = {
    {"Door32Local", "DOOR32.SYS", lines(door32("0", "0", "1")), DropFormat::Door32Sys, false, {}, {}, true},
    {"Door32Telnet", "door32.sys", lines(door32("2", "7", "1"), "\n"), DropFormat::Door32Sys, true, 7, {}, true},
    {"Door32Ascii", "DOOR32.SYS", lines(door32("0", "0", "0")), DropFormat::Door32Sys, false, {}, {}, false},
    {"DoorSysGraphics", "DOOR.SYS", lines(door_sys("COM0:", "GR", "25")), DropFormat::DoorSys, false, {}, 25,
     true},
    {"DoorSysEndOfFileMark", "DOOR.SYS", lines(door_sys("COM1:", "gr", "24")) + "\x1a", DropFormat::DoorSys, false,
     {}, 24, true},
    {"DoorSysNoGraphicsNoLength", "DOOR.SYS", lines(door_sys("COM0:", "NG", "0")), DropFormat::DoorSys, false, {},
     {}, false},
    {"ANodesCopyByItsFirstLine", "node3.drop", lines(door_sys("COM0:", "GR", "25")), DropFormat::DoorSys, false,
     {}, 25, true},
};

void PrintTo(const Good& g, std::ostream* os) { *os << g.name; }

class GoodDropFiles : public testing::TestWithParam<Good> {};

TEST_P(GoodDropFiles, SayTheConnectionTheTerminalAndTheAlias) {
  const Good& g = GetParam();
  const DropReading r = parse_drop_file(g.file_name, g.contents);
  ASSERT_TRUE(r.drop) << r.problem;
  EXPECT_EQ(r.drop->format, g.format);
  EXPECT_EQ(r.drop->telnet, g.telnet);
  EXPECT_EQ(r.drop->handle, g.handle);
  EXPECT_EQ(r.drop->rows, g.rows);
  EXPECT_EQ(r.drop->ansi, g.ansi);
  EXPECT_EQ(r.drop->alias, "Ann");
}

INSTANTIATE_TEST_SUITE_P(Boards, GoodDropFiles, testing::ValuesIn(kGood),
                         [](const auto& info) { return info.param.name; });

struct Bad {
  const char* name;
  std::string file_name, contents, problem;
};

std::vector<std::string> with(std::vector<std::string> v, std::size_t line, std::string value) {
  v[line - 1] = std::move(value);
  return v;
}

const Bad kBad[] = {
    {"Door32Short", "DOOR32.SYS", lines({"2", "5", "38400"}), "DOOR32.SYS has 3 lines, not 11"},
    {"Door32Empty", "DOOR32.SYS", "", "DOOR32.SYS has 0 lines, not 11"},
    {"Door32Serial", "DOOR32.SYS", lines(door32("1", "3", "1")),
     "DOOR32.SYS names a serial line (comm type 1): this door runs local or on telnet only"},
    {"Door32CommType", "DOOR32.SYS", lines(door32("telnet", "3", "1")),
     "DOOR32.SYS: line 1, the comm type, is 'telnet'"},
    {"Door32Handle", "DOOR32.SYS", lines(door32("2", "-4", "1")),
     "DOOR32.SYS: line 2, the socket handle, is '-4'"},
    {"Door32Emulation", "DOOR32.SYS", lines(door32("0", "0", "ANSI\x1b[2J")),
     "DOOR32.SYS: line 10, the emulation, is 'ANSI\\x1b[2J'"},
    {"DoorSysShort", "DOOR.SYS", lines(std::vector<std::string>(30, "x")), "DOOR.SYS has 30 lines, not 52"},
    {"DoorSysPort", "DOOR.SYS", lines(door_sys("LPT1:", "GR", "25")), "DOOR.SYS: line 1, the COM port, is 'LPT1:'"},
    {"DoorSysGraphics", "DOOR.SYS", lines(door_sys("COM0:", "RIP", "25")),
     "DOOR.SYS: line 20, the graphics mode, is 'RIP'"},
    {"DoorSysLength", "DOOR.SYS", lines(with(door_sys("COM0:", "GR", "25"), 21, "lots")),
     "DOOR.SYS: line 21, the screen length, is 'lots'"},
    {"Huge", "DOOR.SYS", std::string(kLargestDropFile + 1, '\n'),
     "the drop file is larger than a drop file can be (64 KiB)"},
    {"Binary", "DOOR32.SYS", std::string("0\0", 2) + lines(door32("0", "0", "1")),
     "the drop file holds a NUL byte: it is no drop file"},
};

void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }

class BadDropFiles : public testing::TestWithParam<Bad> {};

TEST_P(BadDropFiles, AreRefusedWithTheLineAtFault) {
  const Bad& b = GetParam();
  const DropReading r = parse_drop_file(b.file_name, b.contents);
  EXPECT_FALSE(r.drop);
  EXPECT_EQ(r.problem, b.problem);
  EXPECT_EQ(r.status, 65);
}

INSTANTIATE_TEST_SUITE_P(Boards, BadDropFiles, testing::ValuesIn(kBad),
                         [](const auto& info) { return info.param.name; });

TEST(DropFileOnDisk, IsReadWholeAndWhatIsNoFileIsRefused) {
  TempDir dir;
  const auto file = dir.path() / "DOOR32.SYS";
  std::ofstream(file, std::ios::binary) << lines(door32("2", "9", "1"));
  const DropReading good = read_drop_file(file);
  ASSERT_TRUE(good.drop) << good.problem;
  EXPECT_EQ(good.drop->handle, 9);

  const DropReading missing = read_drop_file(dir.path() / "DOOR.SYS");
  EXPECT_EQ(missing.status, 66);
  EXPECT_EQ(missing.problem, "cannot read the drop file " + (dir.path() / "DOOR.SYS").string() +
                                 ": No such file or directory");
  const DropReading directory = read_drop_file(dir.path());
  EXPECT_EQ(directory.status, 66);
  EXPECT_EQ(directory.problem, "the drop file " + dir.path().string() + " is not a regular file");
  // A FIFO nobody writes to is refused at once, not waited on.
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(read_drop_file(fifo).status, 66);

  const auto huge = dir.path() / "door.sys";
  std::ofstream(huge, std::ios::binary) << std::string(1 << 20, 'x');
  const DropReading big = read_drop_file(huge);
  EXPECT_EQ(big.status, 65);
  EXPECT_EQ(big.problem, huge.string() + ": the drop file is larger than a drop file can be (64 KiB)");
}

}  // namespace

}  // namespace vok
