// Application files built by hand from the format's description, for the
// reader's tests: the answers' texts, zero-padded to their stored widths.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "reader/parse.h"
#include "tests/support/file_layout.h"

namespace vok {

inline std::string padded(std::string_view text, std::size_t width) {
  return std::string(text) + std::string(width - text.size(), '\0');
}

// The header (tests/support/file_layout.h). Unlike the expected header of
// the program's own tests, an answer may fill its whole width here, for
// files no program wrote.
inline std::string header_bytes(std::string_view name = "", std::string_view handle = "",
                                std::string_view age = "") {
  return file_layout::header({name, handle, age});
}

// The same header as the reader prints it: no padding, CR LF as "\n".
inline std::string header_text(std::string_view name = "", std::string_view handle = "",
                               std::string_view age = "") {
  return file_layout::header({name, handle, age}, file_layout::Form::Printed);
}

// The heading of the reader's table, above its rows.
inline const std::string kTableHeading = "Arrival (UTC)      Handle         Name             Age Positions\n";

// Where the answer after the first `label` in `bytes` (a section, say)
// starts, counted from the start of `bytes`.
inline std::size_t answer_at(std::string_view bytes, std::string_view label) {
  const auto at = bytes.find(label);
  if (at == std::string_view::npos) throw std::invalid_argument("no label " + std::string(label));
  return at + label.size();
}

// How many characters the detail `name` holds, as the reader says it.
inline std::string detail_capacity(std::string_view name) { return std::to_string(file_layout::capacity(name)); }

// Where each header field starts, and the header's length.
inline constexpr std::size_t kNameAt = file_layout::detail_at("name");
inline constexpr std::size_t kHandleAt = file_layout::detail_at("handle");
inline constexpr std::size_t kAgeAt = file_layout::detail_at("age");
inline constexpr std::size_t kHeaderSize = file_layout::header_size();

// The mismatch `bytes` gives, or a failure when they parse.
inline Mismatch mismatch_of(std::string_view bytes, const Layout& layout = {}) {
  auto parsed = parse_application(bytes, layout);
  if (auto* m = std::get_if<Mismatch>(&parsed)) return *m;
  return Mismatch{std::string_view::npos, "(the file was read)"};
}

// The answer of block `block` named `name`.
inline const Found* answer(const Application& app, std::size_t block, std::string_view name) {
  for (const Found& f : app.blocks.at(block).found) {
    if (f.item->piece == Piece::Field && info(f.item->field).name == name) return &f;
    if (f.item->piece == Piece::YesNo && info(f.item->flag).name == name) return &f;
  }
  return nullptr;
}

}  // namespace vok
