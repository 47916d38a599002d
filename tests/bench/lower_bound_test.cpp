/*
 * Checks the byte counts that LowerBound gives for going from one screen to the next. Each call to
 * next() compares the screen with the one passed before and adds up the glyphs of the changed
 * cells and the colour codes between them. The object keeps both the previous screen and the
 * colour in effect, so the order of calls matters: apart from the first-screen test, a test passes
 * in a known screen first and checks a later count. Given an Erasing, it also weighs erase
 * sequences against written blanks.
 */
#include "bench/lower_bound.h"

#include <gtest/gtest.h>

#include "tests/support/screen_text.h"
#include "tests/support/terminal_entries.h"

namespace vok {

namespace {

ScreenState blank(std::uint8_t colour) { return blank_screen(colour); }

// A cell is two bytes, the character and then its colour, with the background in the high half and
// the foreground in the low half: 0x1C is light red on blue. Columns and rows count from 1.
void put(ScreenState& s, int x, int y, std::uint8_t ch, std::uint8_t colour) {
  s.cells[ScreenState::offset(x, y)] = ch;
  s.cells[ScreenState::offset(x, y) + 1] = colour;
}

// Blanks in light grey on black, and a letter last, so that light grey on
// black is the colour in effect once it is drawn.
ScreenState drawn() {
  ScreenState s = blank(0x07);
  put(s, 80, 25, 'X', 0x07);
  return s;
}

TEST(LowerBound, TheFirstScreenCountsEveryCellAndOneColour) {
  LowerBound b(ColourMode::Ansi16);
  EXPECT_EQ(b.next(blank(0x07)), 2000u + 5u);  // ESC [ 4 0 m: a blank needs no foreground
}

// The sums are glyph bytes plus colour codes. In the case "both", one sequence carries the two
// colours, ESC [ 9 1 ; 4 4 m, so the letter costs 1 + 8 and not 1 + 5 + 5.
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
         // Three neighbours need ESC[91m, ESC[37m and ESC[91m again, 5 bytes each, as the colour
         // in effect is wrong for every one of them.
         put(s, 5, 5, 'A', 0x0C);
         put(s, 6, 5, 'B', 0x07);
         put(s, 7, 5, 'C', 0x0C);
       },
       3 + 5 + 5 + 5},
      {"the blink bit and byte 0 show nothing new",
       [](ScreenState& s) {
         // 0x87 is 0x07 with the blink bit, and byte 0 looks like a blank, so both cells look as
         // they did before.
         put(s, 5, 5, ' ', 0x87);
         put(s, 6, 5, 0, 0x07);
       },
       0},
      {"the cursor alone moved", [](ScreenState& s) { s.x = 40; }, 0},
      {"a blank's foreground alone changed", [](ScreenState& s) { put(s, 5, 5, ' ', 0x0C); }, 0},
      {"a blank in a new background and foreground: ESC [ 4 4 m",
       [](ScreenState& s) { put(s, 5, 5, ' ', 0x1C); }, 1 + 5},
      {"a glyph after a blank takes the foreground it needs",
       [](ScreenState& s) {
         put(s, 5, 5, ' ', 0x1C);
         put(s, 6, 5, 'A', 0x1C);
       },
       1 + 5 + 1 + 5},
  };
  // Each case has its own bound, so no colour carries over from the case before. The first count
  // is dropped; that call only sets the previous screen and the colour that the table's sums start
  // from.
  for (const Case& c : cases) {
    LowerBound b(ColourMode::Ansi16);
    ScreenState s = drawn();
    b.next(s);
    c.change(s);
    EXPECT_EQ(b.next(s), c.bytes) << c.what;
  }
}

TEST(LowerBound, TheColourInEffectCarriesOverToTheNextScreen) {
  LowerBound b(ColourMode::Ansi16);
  ScreenState s = drawn();
  b.next(s);
  put(s, 5, 5, 'A', 0x0C);
  EXPECT_EQ(b.next(s), 1u + 5u);
  put(s, 6, 5, 'B', 0x0C);
  EXPECT_EQ(b.next(s), 1u);
}

// Erase-aware: a run of changed blanks costs its cheapest erase, where that
// is cheaper than its blanks; xterm's ECH, EL and ED. Before each change the
// screen has two groups of letters on row 6, and light grey on black is the
// colour in effect.
TEST(LowerBound, ErasesRunsOfBlanksWhereThatIsCheaper) {
  // An erase has to beat the blanks it replaces: two blanks cost 2 bytes where ESC[2X would cost
  // 4, but twenty cost 20 against 5. ECH leaves the cursor where it is, so a letter after the run
  // also needs the 5 bytes of ESC[20C, and 5 + 5 + 1 is still less than 20 + 1.
  const struct {
    const char* what;
    void (*change)(ScreenState&);
    std::size_t bytes;
  } cases[] = {
      {"two blanks: written", [](ScreenState& s) { put(s, 11, 5, ' ', 0x10); put(s, 12, 5, ' ', 0x10); }, 5 + 2},
      {"twenty blanks inside the row: ECH, and the move over them to the letter after",
       [](ScreenState& s) {
         for (int x = 11; x <= 30; ++x) put(s, x, 5, ' ', 0x10);
         put(s, 31, 5, 'A', 0x17);
       },
       5 + 5 + 5 + 1},  // ESC[44m ESC[20X ESC[20C A
      {"twenty blanks inside the row and nothing after: ECH alone",
       [](ScreenState& s) {
         for (int x = 11; x <= 30; ++x) put(s, x, 5, ' ', 0x10);
       },
       5 + 5},
      {"blanks to the row's end: EL",
       [](ScreenState& s) {
         for (int x = 11; x <= 80; ++x) put(s, x, 5, ' ', 0x10);
         put(s, 1, 25, 'A', 0x07);
       },
       5 + 3 + 5 + 1},  // ESC[44m ESC[K, ESC[40m A
      {"two groups of letters wiped, blanks between and after: one EL over both",
       [](ScreenState& s) {
         // Columns 21 to 30 and 41 to 80 are blank on black already, so a single ESC[K from column
         // 11 wipes both groups and changes nothing else.
         for (int x = 11; x <= 20; ++x) put(s, x, 6, ' ', 0x07);
         for (int x = 31; x <= 40; ++x) put(s, x, 6, ' ', 0x07);
       },
       3},
      {"blanks to the screen's end: ED",
       [](ScreenState& s) {
         // Only the colour bytes change here, as these cells hold blanks already. The one
         // exception is the X that drawn() puts in the last cell, which the next line blanks so
         // that the run reaches the screen's end.
         for (int i = ScreenState::offset(1, 10); i < kCellBytes; i += 2) s.cells[i + 1] = 0x10;
         put(s, 80, 25, ' ', 0x10);
       },
       5 + 3},
  };
  const Erasing xterm(xterm_256color());
  for (const auto& c : cases) {
    LowerBound b(ColourMode::Ansi16, xterm);
    ScreenState s = drawn();
    for (int x = 11; x <= 40; ++x) put(s, x, 6, x <= 20 || x > 30 ? 'Y' : ' ', 0x07);
    b.next(s);
    c.change(s);
    EXPECT_EQ(b.next(s), c.bytes) << c.what;
  }
}

TEST(LowerBound, TrueColourCodesAreLonger) {
  LowerBound b(ColourMode::TrueColour);
  ScreenState s = drawn();
  b.next(s);
  put(s, 5, 5, 'A', 0x0C);  // ESC [ 3 8 ; 2 ; 2 5 5 ; 8 5 ; 8 5 m
  EXPECT_EQ(b.next(s), 1u + 17u);
}

}  // namespace

}  // namespace vok
