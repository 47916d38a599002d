// A received file of any bytes, read as the reader reads it: strictly, then
// mended. Whatever reads must be a file the program could have written, and
// its mangled forms must read back to the same answers.
#include <string>
#include <vector>

#include "reader/mend.h"
#include "reader/render.h"
#include "tests/fuzz/fuzz_checks.h"

namespace vok {

namespace {

// The bytes the program writes for the reading `app`: every answer padded
// back to its width with zeros.
std::string written(const Application& app) {
  std::string out;
  for (const Block& b : app.blocks) {
    for (const Found& f : b.found) {
      switch (f.item->piece) {
        case Piece::Literal: out += f.item->literal; break;
        case Piece::LineEnd: out += "\r\n"; break;
        case Piece::Field: out += f.text + std::string(info(f.item->field).width - f.text.size(), '\0'); break;
        case Piece::YesNo: out += f.yes ? "Yes" : "No"; break;
      }
    }
  }
  return out;
}

std::string replaced(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

}  // namespace

void check_received_file(std::span<const std::uint8_t> data) {
  const std::string bytes(data.begin(), data.end());
  const Reading r = read_application(bytes);
  const auto* app = std::get_if<Application>(&r.result);
  if (app == nullptr) {
    require(!describe(bytes, r).empty(), "a refused file has no complaint");
    return;
  }
  const std::string canonical = written(*app);
  const auto again = parse_application(canonical);
  require(std::holds_alternative<Application>(again), "a reading is no file the program writes");
  const std::string answers = as_json("f", *app);
  require(as_json("f", std::get<Application>(again)) == answers, "the file as written reads otherwise");
  if (r.repairs.empty()) require(canonical == bytes, "a file read as it stands is not the bytes it was read from");

  // Mail's LF line ends, a DOS end-of-file mark: the same answers, mended.
  // (No typed answer holds a CR; one that does loses it with the line ends.)
  bool typed = true;
  for (const Block& b : app->blocks)
    for (const Found& f : b.found) typed = typed && f.text.find('\r') == std::string::npos;
  std::vector<std::string> mangled_forms{canonical + "\x1a"};
  if (typed) mangled_forms.push_back(replaced(canonical, "\r\n", "\n"));
  for (const std::string& mangled : mangled_forms) {
    const Reading m = read_application(mangled);
    const auto* mended = std::get_if<Application>(&m.result);
    require(mended != nullptr, "a mangled form of a file is refused");
    require(as_json("f", *mended) == answers, "a mangled form reads to other answers");
    require(!m.repairs.empty(), "a mended file names no repair");
  }
}

}  // namespace vok
