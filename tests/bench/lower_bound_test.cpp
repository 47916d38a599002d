#include "bench/lower_bound.h"

#include <gtest/gtest.h>

namespace vok {

namespace {

ScreenState blank(std::uint8_t colour) {
  ScreenState s;
  for (int i = 0; i < kCellBytes; i += 2) {
    s.cells[i] = ' ';
    s.cells[i + 1] = colour;
  }
  return s;
}

void put(ScreenState& s, int x, int y, std::uint8_t ch, std::uint8_t colour) {
  s.cells[ScreenState::offset(x, y)] = ch;
  s.cells[ScreenState::offset(x, y) + 1] = colour;
}

TEST(LowerBound, TheFirstScreenCountsEveryCellAndOneColour) {
  LowerBound b(ColourMode::Ansi16);
  EXPECT_EQ(b.next(blank(0x07)), 2000u + 8u);  // ESC [ 3 7 ; 4 0 m
}

TEST(LowerBound, CountsTheGlyphsAndColourChangesOfChangedCells) {
  struct Case {
    const char* what;
    void (*change)(ScreenState&);
    std::size_t bytes;
  } cases[] = {
      {"nothing", [](ScreenState&) {}, 0},
      {"one letter in the colour in effect", [](ScreenState& s) { put(s, 5, 5, 'A', 0x07); }, 1},
      {"a box-drawing glyph: three UTF-8 bytes", [](ScreenState& s) { put(s, 5, 5, 0xC9, 0x07); }, 3},
      {"a new foreground: ESC [ 9 1 m", [](ScreenState& s) { put(s, 5, 5, 'A', 0x0C); }, 1 + 5},
      {"a new background: ESC [ 4 4 m", [](ScreenState& s) { put(s, 5, 5, 'A', 0x17); }, 1 + 5},
      {"both", [](ScreenState& s) { put(s, 5, 5, 'A', 0x1C); }, 1 + 8},
      {"two cells of one new colour, far apart",
       [](ScreenState& s) {
         put(s, 5, 5, 'A', 0x0C);
         put(s, 70, 20, 'B', 0x0C);
       },
       2 + 5},
      {"back and forth between two colours",
       [](ScreenState& s) {
         put(s, 5, 5, 'A', 0x0C);
         put(s, 6, 5, 'B', 0x07);
         put(s, 7, 5, 'C', 0x0C);
       },
       3 + 5 + 5 + 5},
      {"the blink bit and byte 0 show nothing new",
       [](ScreenState& s) {
         put(s, 5, 5, ' ', 0x87);
         put(s, 6, 5, 0, 0x07);
       },
       0},
      {"the cursor alone moved", [](ScreenState& s) { s.x = 40; }, 0},
  };
  for (const Case& c : cases) {
    LowerBound b(ColourMode::Ansi16);
    ScreenState s = blank(0x07);
    b.next(s);
    c.change(s);
    EXPECT_EQ(b.next(s), c.bytes) << c.what;
  }
}

TEST(LowerBound, TheColourInEffectCarriesOverToTheNextScreen) {
  LowerBound b(ColourMode::Ansi16);
  ScreenState s = blank(0x07);
  b.next(s);
  put(s, 5, 5, 'A', 0x0C);
  EXPECT_EQ(b.next(s), 1u + 5u);
  put(s, 6, 5, 'B', 0x0C);
  EXPECT_EQ(b.next(s), 1u);
}

TEST(LowerBound, TrueColourCodesAreLonger) {
  LowerBound b(ColourMode::TrueColour);
  ScreenState s = blank(0x07);
  b.next(s);
  put(s, 5, 5, 'A', 0x0C);  // ESC [ 3 8 ; 2 ; 2 5 5 ; 8 5 ; 8 5 m
  EXPECT_EQ(b.next(s), 1u + 17u);
}

}  // namespace

}  // namespace vok
