// Application files built by hand from the format's description, for the
// reader's tests: the answers' texts, zero-padded to their stored widths.
#pragma once

#include <string>
#include <string_view>

#include "reader/parse.h"

namespace vok {

inline std::string padded(std::string_view text, std::size_t width) {
  return std::string(text) + std::string(width - text.size(), '\0');
}

// The 233-byte header: title, name (27), handle (27), age (5), dashed line.
// Unlike the expected header of the program's own tests, an answer may fill
// its whole width here, for files no program wrote.
inline std::string header_bytes(std::string_view name = "", std::string_view handle = "",
                                std::string_view age = "") {
  return std::string(15, ' ') + "VoK aPPLiCaTioN FoRM... Ya THiNK Ya GooD eNUF eH?\r\n\r\nName: " +
         padded(name, 27) + "\r\nHandle: " + padded(handle, 27) + "\r\nAge: " + padded(age, 5) +
         "\r\n\r\n" + std::string(79, '-');
}

// The same header as the reader prints it: no padding, CR LF as "\n".
inline std::string header_text(std::string_view name = "", std::string_view handle = "",
                               std::string_view age = "") {
  return std::string(15, ' ') + "VoK aPPLiCaTioN FoRM... Ya THiNK Ya GooD eNUF eH?\n\nName: " +
         std::string(name) + "\nHandle: " + std::string(handle) + "\nAge: " + std::string(age) + "\n\n" +
         std::string(79, '-');
}

// Where each header field starts.
inline constexpr std::size_t kNameAt = 74;
inline constexpr std::size_t kHandleAt = 111;
inline constexpr std::size_t kAgeAt = 145;
inline constexpr std::size_t kHeaderSize = 233;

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
