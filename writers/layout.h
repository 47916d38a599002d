// The application file described as data: a list of pieces for the header and
// for each position's section. The writer runs these descriptions, and a
// reader of received files can check a file against the same descriptions.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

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

// A heading on a line of its own, then each field on a line of its own: the
// lists that end most sections.
template <std::size_t N>
constexpr std::array<Item, 3 + 2 * N> lines(std::string_view heading, const Text (&fields)[N]) {
  std::array<Item, 3 + 2 * N> out{crlf, lit(heading), crlf};
  std::size_t at = 3;
  for (const Text t : fields) {
    out[at++] = field(t);
    out[at++] = crlf;
  }
  return out;
}

template <typename Part>
inline constexpr std::size_t kItemCount = std::tuple_size_v<Part>;
template <>
inline constexpr std::size_t kItemCount<Item> = 1;

// One description from items and runs of items, in order.
template <typename... Parts>
constexpr std::array<Item, (kItemCount<Parts> + ...)> items(const Parts&... parts) {
  std::array<Item, (kItemCount<Parts> + ...)> out{};
  std::size_t at = 0;
  const auto put = [&](const auto& part) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(part)>, Item>)
      out[at++] = part;
    else
      for (const Item& i : part) out[at++] = i;
  };
  (put(parts), ...);
  return out;
}
}  // namespace layout

// The dashed line that closes every section: 78 dashes, one fewer than the
// header's.
inline constexpr std::string_view kSectionEnd =
    "------------------------------------------------------------------------------";
static_assert(kSectionEnd.size() == 78);

// One position's section: written when `position` is 1. The program's own
// stand in the table of positions.
struct Section {
  std::string_view name;  // short name of the position, such as "coder"
  Flag position;
  std::span<const Item> items;
  std::string_view word{};  // the position in a word ("ANSI"); empty: its name
};

// The 233-byte header: title, name, handle, age and the dashed line.
extern const std::span<const Item> kHeader;

}  // namespace vok
