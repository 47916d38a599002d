#include "tools/screenshot/vga_picture.h"

#include <gtest/gtest.h>

namespace vok {

namespace {

void put(ScreenImage& image, int column, int row, std::uint8_t ch, std::uint8_t colour) {
  image[ScreenState::offset(column, row)] = ch;
  image[ScreenState::offset(column, row) + 1] = colour;
}

// A font in which 'A' has its left and right pixels set on the top row and
// nothing else, and every other glyph is empty.
Font marker_font() {
  Font font;
  font.glyphs['A'][0] = 0x81;
  return font;
}

TEST(Render, EachCellIsItsGlyphInItsColours) {
  struct Case {
    int column, row;
    std::uint8_t colour;
    std::uint8_t fg, bg;
  };
  const Case cases[] = {
      {1, 1, 0x1E, 14, 1},    // yellow on blue, top left
      {80, 25, 0x4F, 15, 4},  // white on red, bottom right
      {40, 13, 0x07, 7, 0},   // light grey on black
      {2, 3, 0x9E, 14, 1},    // the blink bit is left out
      {3, 4, 0xF0, 0, 7},     // black on light grey, blink bit set
  };
  for (const Case& c : cases) {
    ScreenImage image{};
    put(image, c.column, c.row, 'A', c.colour);
    const Picture p = render(image, marker_font());
    const int left = (c.column - 1) * 8, top = (c.row - 1) * 16;
    EXPECT_EQ(p.at(left, top), c.fg) << "cell " << c.column << "," << c.row;
    EXPECT_EQ(p.at(left + 7, top), c.fg) << "cell " << c.column << "," << c.row;
    for (int x = 1; x < 7; ++x) EXPECT_EQ(p.at(left + x, top), c.bg) << "cell " << c.column << "," << c.row;
    int other = 0;  // pixels below the top line not in the background colour
    for (int y = 1; y < 16; ++y)
      for (int x = 0; x < 8; ++x) other += p.at(left + x, top + y) != c.bg;
    EXPECT_EQ(other, 0) << "cell " << c.column << "," << c.row;
  }
}

TEST(Render, CellsStayInTheirOwnPlace) {
  ScreenImage image{};
  put(image, 5, 7, 'A', 0x0F);
  const Picture p = render(image, marker_font());
  int lit = 0;
  for (int y = 0; y < Picture::kHeight; ++y)
    for (int x = 0; x < Picture::kWidth; ++x)
      if (p.at(x, y) != 0) {
        ++lit;
        EXPECT_TRUE((x == 32 || x == 39) && y == 96) << "pixel " << x << "," << y;
      }
  EXPECT_EQ(lit, 2);
}

TEST(Render, ThePaletteIsTheVgaTextPalette) {
  EXPECT_EQ(Picture::kWidth, 640);
  EXPECT_EQ(Picture::kHeight, 400);
  const struct {
    int colour;
    Rgb rgb;
  } cases[] = {{0, {0, 0, 0}},       {1, {0, 0, 0xAA}},       {6, {0xAA, 0x55, 0}},
               {7, {0xAA, 0xAA, 0xAA}}, {8, {0x55, 0x55, 0x55}}, {12, {0xFF, 0x55, 0x55}},
               {14, {0xFF, 0xFF, 0x55}}, {15, {0xFF, 0xFF, 0xFF}}};
  for (const auto& c : cases) {
    const Rgb& got = kVgaColours[c.colour];
    EXPECT_TRUE(got.r == c.rgb.r && got.g == c.rgb.g && got.b == c.rgb.b) << "colour " << c.colour;
  }
}

}  // namespace

}  // namespace vok
