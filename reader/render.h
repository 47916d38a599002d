// A read application turned into what the reader prints.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/parse.h"

namespace vok {

// The file as a person reads it: code page 437 decoded, each field without
// its padding, CR LF as "\n". No line end is added after the last line.
std::string as_text(const Application& app);

// One JSON object on one line: "file", the header's answers under their
// field names, "positions" (the position flags of the sections present) and
// "sections", each under its position flag's name with its answers by name.
std::string as_json(std::string_view file, const Application& app);

// The typed text of the header field `name` ("handle"), decoded for the
// screen; empty when the header has no such field.
std::string header_detail(const Application& app, std::string_view name);

// The position of a section in a word, as the table and a mail's subject
// list it ("ANSI"); its name when it has none.
std::string position_word(const Section& s);

// One input as every form prints it: an application read (perhaps mended),
// or one that was not, with why.
struct Entry {
  std::string file;  // as given, or the spool's path and the names under it
  std::string shown; // the same as the terminal may show it
  std::optional<std::time_t> arrival;
  const Application* app = nullptr;  // null: not read
  std::vector<std::string> repairs{};
  std::string error{};  // when not read: the whole complaint
  // Where a file stops matching, when that is why it was not read.
  std::optional<std::size_t> offset{};
  std::string expected{}, found{};
};

// The JSON line of an entry: "file", "arrival" when known, then as_json's
// members and "repaired" when anything was mended, or "error" (with
// "offset", "expected" and "found" for a file that does not match).
std::string json_line(const Entry& e);

// The text of an entry read: its heading, what was mended, the file.
std::string text_block(const Entry& e);

// The table: its heading, one row an entry, fitted into 80 columns, and the
// count under it.
class Table {
 public:
  std::string heading() const;
  std::string row(const Entry& e);
  // "50 applications, 1 damaged, 2 repaired"
  std::string count() const;

 private:
  std::size_t applications_ = 0, damaged_ = 0, repaired_ = 0;
};

// The CSV (RFC 4180, UTF-8, CR LF): a header row, one row an entry.
std::string csv_header(const Layout& layout = {});
std::string csv_row(const Entry& e, const Layout& layout = {});

// A CSV cell: made inert for a spreadsheet when it would start a formula,
// then quoted when it must be.
std::string csv_cell(std::string_view text);

}  // namespace vok
