// Screen images as pictures: each image is composed at compile time from
// layers of art and from lines of lettering. A layer is 25 rows of 80 glyphs,
// written in UTF-8 as a PC screen shows them, then 25 rows of 80 colour
// characters, one for the cell at the same place:
//   ' '       nothing here: the cell is left to the other parts of the image,
//             and is a blank in light grey if no part draws it
//   0-9, A-F  that foreground colour on black (4 red, 5 magenta, 7 light grey,
//             8 dark grey, C light red, D light magenta, F white, ...)
//   r         light red on red        d   dark grey on red
//
// Every part must keep to its own cells: a cell drawn by two parts, a row that
// is not 80 cells, a glyph that code page 437 lacks, a glyph with no colour or
// an unknown colour character stops the build with a static_assert that says
// which part (1 = the first given), row and column.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/screen.h"

namespace vok {

namespace screens {

using Rows = std::array<std::string_view, kRows>;

struct Layer {
  Rows glyphs;
  Rows colours;
};

// One line of text at `row` that must fit columns `first` to `last`, its
// non-blank characters alternately light grey and white beginning with light
// grey, colons white: the style of the screens' own texts. For texts a group
// edits, such as its contact lines, without counting cells in the art.
struct Lettering {
  int row;
  int first;
  int last;
  std::string_view text;
};

inline constexpr std::uint8_t kBlank = ' ';
// Colour bytes: background times 16 plus foreground.
inline constexpr std::uint8_t kBlankColour = LIGHTGRAY;
inline constexpr std::uint8_t kGrey = LIGHTGRAY;
inline constexpr std::uint8_t kWhite = WHITE;

inline constexpr std::uint8_t kOnRed = RED << 4;

// The colour byte of a colour character; -1 for "nothing here", -2 for a
// character that is no colour code.
constexpr int colour_byte(char code) {
  if (code == ' ') return -1;
  if (code >= '0' && code <= '9') return code - '0';
  if (code >= 'A' && code <= 'F') return code - 'A' + 10;
  if (code == 'r') return kOnRed | LIGHTRED;
  if (code == 'd') return kOnRed | DARKGRAY;
  return -2;
}

struct Flaw {
  enum Kind {
    none,
    glyph_row_not_80_cells,
    colour_row_not_80_cells,
    glyph_not_in_cp437,
    unknown_colour_code,
    glyph_without_colour,
    cell_drawn_twice,
    lettering_off_its_columns,
  };
  Kind kind = none;
  int part = 0;
  int row = 0;
  int column = 0;  // for a row of the wrong width: the cells it has
};

// The cells drawn so far and which part drew each (0 = none yet).
struct Canvas {
  ScreenImage cells{};
  std::array<int, kColumns * kRows> owner{};
  Flaw flaw{};

  constexpr void fail(Flaw::Kind kind, int part, int row, int column) {
    if (flaw.kind == Flaw::none) flaw = {kind, part, row, column};
  }

  constexpr void draw(int part, int x, int y, std::uint8_t ch, std::uint8_t colour) {
    const int cell = kColumns * (y - 1) + (x - 1);
    if (owner[cell] != 0) return fail(Flaw::cell_drawn_twice, part, y, x);
    owner[cell] = part;
    cells[2 * cell] = ch;
    cells[2 * cell + 1] = colour;
  }
};

constexpr void paint(Canvas& canvas, int part, const Layer& layer) {
  for (int y = 1; y <= kRows; ++y) {
    const std::string_view glyphs = layer.glyphs[y - 1];
    const std::string_view colours = layer.colours[y - 1];
    const auto cells = static_cast<int>(cp437::utf8_length(glyphs));
    if (cells != kColumns) return canvas.fail(Flaw::glyph_row_not_80_cells, part, y, cells);
    if (colours.size() != kColumns)
      return canvas.fail(Flaw::colour_row_not_80_cells, part, y, static_cast<int>(colours.size()));
    std::size_t at = 0;
    // Art comes in runs of one glyph; looking each up anew would take some
    // compilers past their limit of constant evaluation.
    char32_t glyph = 0;
    std::optional<std::uint8_t> ch;
    for (int x = 1; x <= kColumns; ++x) {
      if (const char32_t next = cp437::next_utf8(glyphs, at); next != glyph || x == 1) {
        glyph = next;
        ch = cp437::from_unicode(glyph);
      }
      const int colour = colour_byte(colours[x - 1]);
      if (!ch) return canvas.fail(Flaw::glyph_not_in_cp437, part, y, x);
      if (colour == -2) return canvas.fail(Flaw::unknown_colour_code, part, y, x);
      if (colour == -1) {
        if (*ch != kBlank) return canvas.fail(Flaw::glyph_without_colour, part, y, x);
        continue;
      }
      canvas.draw(part, x, y, *ch, static_cast<std::uint8_t>(colour));
    }
  }
}

constexpr void paint(Canvas& canvas, int part, const Lettering& line) {
  const auto cells = static_cast<int>(cp437::utf8_length(line.text));
  if (line.row < 1 || line.row > kRows || line.first < 1 || line.last > kColumns ||
      line.first + cells - 1 > line.last)
    return canvas.fail(Flaw::lettering_off_its_columns, part, line.row, line.first + cells - 1);
  bool grey = true;
  std::size_t at = 0;
  for (int x = line.first; x < line.first + cells; ++x) {
    const char32_t glyph = cp437::next_utf8(line.text, at);
    const auto ch = cp437::from_unicode(glyph);
    if (!ch) return canvas.fail(Flaw::glyph_not_in_cp437, part, line.row, x);
    if (*ch == kBlank) continue;
    std::uint8_t colour = kWhite;
    if (*ch != ':') {
      colour = grey ? kGrey : kWhite;
      grey = !grey;
    }
    canvas.draw(part, x, line.row, *ch, colour);
  }
}

template <typename... Parts>
constexpr Canvas paint_all(const Parts&... parts) {
  Canvas canvas;
  int part = 0;
  (paint(canvas, ++part, parts), ...);
  for (int cell = 0; cell < kColumns * kRows; ++cell) {
    if (canvas.owner[cell] != 0) continue;
    canvas.cells[2 * cell] = kBlank;
    canvas.cells[2 * cell + 1] = kBlankColour;
  }
  return canvas;
}

// The image the parts make, later parts beside earlier ones, never over them.
template <const auto&... parts>
consteval ScreenImage compose() {
  constexpr Canvas canvas = paint_all(parts...);
  constexpr Flaw flaw = canvas.flaw;
  static_assert(flaw.kind != Flaw::glyph_row_not_80_cells, "a glyph row is not exactly 80 cells");
  static_assert(flaw.kind != Flaw::colour_row_not_80_cells, "a colour row is not exactly 80 cells");
  static_assert(flaw.kind != Flaw::glyph_not_in_cp437, "a glyph has no code page 437 byte");
  static_assert(flaw.kind != Flaw::unknown_colour_code, "a colour character is no colour code");
  static_assert(flaw.kind != Flaw::glyph_without_colour, "a glyph has no colour");
  static_assert(flaw.kind != Flaw::cell_drawn_twice, "two parts draw the same cell");
  static_assert(flaw.kind != Flaw::lettering_off_its_columns, "a lettering overruns its columns");
  static_assert(flaw.part == 0, "the part at fault, 1 for the first");
  static_assert(flaw.row == 0, "the row at fault");
  static_assert(flaw.column == 0, "the column at fault, or the width of the row");
  return canvas.cells;
}

}  // namespace screens

}  // namespace vok
