// The application file described as data: a list of pieces for the header and
// for each position's section. The writer runs these descriptions, and a
// reader of received files can check a file against the same descriptions.
#pragma once

#include <span>
#include <string_view>

#include "answers/answers.h"

namespace vok {

enum class Piece : std::uint8_t {
  Literal,  // the bytes of `literal`
  LineEnd,  // CR LF
  Field,    // the text field `field`, exactly its stored width, zero-padded
  YesNo,    // "Yes" when `flag` is 1, "No" otherwise
};

struct Item {
  Piece piece;
  std::string_view literal{};
  Text field{};
  Flag flag{};
};

namespace layout {
constexpr Item lit(std::string_view s) { return {Piece::Literal, s}; }
inline constexpr Item crlf{Piece::LineEnd};
constexpr Item field(Text t) { return {Piece::Field, {}, t}; }
constexpr Item yn(Flag f) { return {Piece::YesNo, {}, {}, f}; }
}  // namespace layout

// One position's section: written when `position` is 1. The program's own
// stand in the table of positions.
struct Section {
  std::string_view name;  // short name of the position, such as "coder"
  Flag position;
  std::span<const Item> items;
};

// The 233-byte header: title, name, handle, age and the dashed line.
extern const std::span<const Item> kHeader;

}  // namespace vok
