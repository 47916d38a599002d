// What the console holds: 80 x 25 cells of (character, colour) byte pairs, the
// cursor and the current attribute. The device shows exactly this.
#pragma once

#include <array>
#include <cstdint>

#include "console/cp437.h"

namespace vok {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kCellBytes = kColumns * kRows * 2;

// A full-screen image: 25 rows of 80 cells, each a character byte followed by
// a colour byte (background * 16 + foreground), the layout of the block copy.
using ScreenImage = std::array<std::uint8_t, kCellBytes>;

// Whether two cells, each a character byte and a colour byte, look the same on
// a screen: blanks by their background alone, other cells by glyph and both
// colours. The blink bit is never set by the program and is not shown.
constexpr bool looks_same(std::uint8_t ch_a, std::uint8_t colour_a, std::uint8_t ch_b, std::uint8_t colour_b) {
  if (cp437::shows_blank(ch_a) || cp437::shows_blank(ch_b))
    return cp437::shows_blank(ch_a) && cp437::shows_blank(ch_b) && ((colour_a ^ colour_b) & 0x70) == 0;
  return ch_a == ch_b && ((colour_a ^ colour_b) & 0x7F) == 0;
}

enum class CursorShape : std::uint8_t { Hidden, Normal };

struct ScreenState {
  ScreenImage cells{};
  int x = 1;  // cursor column, 1 to 80
  int y = 1;  // cursor row, 1 to 25
  CursorShape cursor = CursorShape::Normal;
  std::uint8_t attribute = 0x07;  // the colour that output takes

  static constexpr int offset(int x, int y) { return 2 * (kColumns * (y - 1) + (x - 1)); }
  std::uint8_t ch(int x, int y) const { return cells[offset(x, y)]; }
  std::uint8_t colour(int x, int y) const { return cells[offset(x, y) + 1]; }
};

}  // namespace vok
