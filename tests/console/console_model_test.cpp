/*
 * Checks the console's model of an 80 x 25 screen: cells with a character and an attribute, a
 * cursor and a current attribute. Output calls change only this state, which most tests read
 * straight from con.state(). The device gets to show it when the program waits, in delay(),
 * kbhit() or getch(), and the last test looks at the device's side for that reason.
 */
#include <gtest/gtest.h>

#include <array>

#include "console/console.h"
#include "tests/support/screen_text.h"
#include "tests/support/scripted_device.h"

namespace vok {

namespace {

class ConsoleModel : public ::testing::Test {
 protected:
  // Declared before con, which is constructed with a reference to it; members are initialised in
  // this order.
  ScriptedDevice device;
  Console con{device};
  const ScreenState& s() const { return con.state(); }
};

TEST_F(ConsoleModel, StartsBlankInLightGreyWithTheCursorHome) {
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) {
      ASSERT_EQ(s().ch(x, y), ' ');
      ASSERT_EQ(s().colour(x, y), 0x07);
    }
  EXPECT_EQ(con.wherex(), 1);
  EXPECT_EQ(con.wherey(), 1);
  EXPECT_EQ(s().cursor, CursorShape::Normal);
}

TEST_F(ConsoleModel, GotoxyIgnoresPlacesOffTheScreen) {
  con.gotoxy(10, 5);
  // The first four lie one step outside each edge. A refused call leaves the cursor at (10, 5) and
  // does not clamp it: (0, 5) must not end in column 1.
  for (auto [x, y] : std::array<std::pair<int, int>, 6>{{{0, 5}, {81, 5}, {10, 0}, {10, 26}, {-1, -1}, {0, 0}}}) {
    con.gotoxy(x, y);
    EXPECT_EQ(con.wherex(), 10) << x << "," << y;
    EXPECT_EQ(con.wherey(), 5) << x << "," << y;
  }
  con.gotoxy(80, 25);
  EXPECT_EQ(con.wherex(), 80);
  EXPECT_EQ(con.wherey(), 25);
}

TEST_F(ConsoleModel, TextcolorSetsTheForegroundOnlyAndClearsBlink) {
  ScriptedDevice d;
  // 0x97 is the blink bit 0x80, background 1 and foreground 7. Colour 14 replaces the 7 and drops
  // the blink bit, which gives 0x1E; from 0x8C only the low C is taken.
  Console blue_bg(d, 0x97);  // blinking light grey on blue at start-up
  blue_bg.textcolor(14);
  EXPECT_EQ(blue_bg.state().attribute, 0x1E);
  blue_bg.textcolor(0x8C);  // a blink bit in the argument is not taken either
  EXPECT_EQ(blue_bg.state().attribute, 0x1C);
}

TEST_F(ConsoleModel, OutputRulesForControlBytes) {
  struct Case {
    const char* name;
    int x, y;
    std::string_view bytes;
    int want_x, want_y;
  };
  // The cases share one screen and run in order, so a later glyph at (10, 3) replaces an earlier
  // one. Byte 0 needs its length spelled out, as a string_view made from the bare literal would
  // end before it.
  const Case cases[] = {
      {"backspace moves left", 10, 3, "\b", 9, 3},
      {"backspace stops at column 1", 1, 3, "\b", 1, 3},
      {"line feed keeps the column", 10, 3, "\n", 10, 4},
      {"carriage return to column 1", 10, 3, "\r", 1, 3},
      {"CR LF starts a new line", 10, 3, "\r\n", 1, 4},
      {"bell does not move", 10, 3, "\a", 10, 3},
      {"tab is a glyph", 10, 3, "\t", 11, 3},
      {"byte 0 is a glyph", 10, 3, std::string_view("\0", 1), 11, 3},
      {"wrap past column 80", 80, 3, "A", 1, 4},
  };
  for (const Case& c : cases) {
    con.gotoxy(c.x, c.y);
    con.cprintf(c.bytes);
    EXPECT_EQ(con.wherex(), c.want_x) << c.name;
    EXPECT_EQ(con.wherey(), c.want_y) << c.name;
  }
  EXPECT_EQ(device.bells, 1);
  EXPECT_EQ(s().ch(10, 3), 0);  // the last glyph written at (10, 3) was byte 0
  EXPECT_EQ(s().ch(80, 3), 'A');
}

TEST_F(ConsoleModel, WritesInTheCurrentAttribute) {
  con.textcolor(12);
  con.gotoxy(5, 7);
  con.cprintf("Hi\xFE");
  EXPECT_EQ(row_text(s(), 7, 5, 7), "Hi■");
  // Columns 4 and 8 are read as well, to show that the cells on both sides keep their light grey.
  EXPECT_EQ(row_colours(s(), 7, 4, 8), "7CCC7");
}

TEST_F(ConsoleModel, ScrollsUpPastRow25WithABlankRowInTheCurrentAttribute) {
  con.gotoxy(1, 1);
  con.cprintf("top");
  con.gotoxy(1, 2);
  con.cprintf("second");
  con.textcolor(4);
  con.gotoxy(80, 25);
  // X wraps the cursor past row 25, so the screen scrolls at once and X moves up to row 24. Y then
  // lands in column 1 of the new row, and the rest of that row is blank in red, the colour set
  // before the scroll.
  con.cprintf("XY");  // X in the last cell, then Y wraps and scrolls
  EXPECT_EQ(row_text(s(), 1, 1, 6), "second");
  EXPECT_EQ(s().ch(80, 24), 'X');
  EXPECT_EQ(s().ch(1, 25), 'Y');
  EXPECT_EQ(s().colour(2, 25), 0x04);
  EXPECT_EQ(s().ch(2, 25), ' ');
  EXPECT_EQ(con.wherex(), 2);
  EXPECT_EQ(con.wherey(), 25);

  con.gotoxy(5, 25);
  // A line feed on the last row scrolls too, and it keeps column 5 as it does elsewhere.
  con.cprintf("\n");
  EXPECT_EQ(con.wherex(), 5);
  EXPECT_EQ(con.wherey(), 25);
  EXPECT_EQ(s().ch(1, 24), 'Y');
}

TEST_F(ConsoleModel, ClreolBlanksToColumn80WithoutMovingTheCursor) {
  con.gotoxy(1, 9);
  con.cprintf(std::string(80, '#'));  // wraps to row 10
  con.textcolor(5);
  con.gotoxy(40, 9);
  con.clreol();
  // Columns 38 and 39 keep their marks and 40 and 41 are blank: the cell under the cursor is
  // cleared along with those after it.
  EXPECT_EQ(row_text(s(), 9, 38, 41), "##  ");
  EXPECT_EQ(s().colour(80, 9), 0x05);
  EXPECT_EQ(s().colour(39, 9), 0x07);
  EXPECT_EQ(con.wherex(), 40);
}

TEST_F(ConsoleModel, ClrscrBlanksInTheCurrentAttributeAndHomesTheCursor) {
  con.textcolor(9);
  con.gotoxy(30, 20);
  con.cprintf("x");
  con.clrscr();
  EXPECT_EQ(s().ch(30, 20), ' ');
  EXPECT_EQ(s().colour(30, 20), 0x09);
  EXPECT_EQ(con.wherex(), 1);
  EXPECT_EQ(con.wherey(), 1);
}

TEST_F(ConsoleModel, CursorTypes) {
  con._setcursortype(0);
  EXPECT_EQ(s().cursor, CursorShape::Hidden);
  con._setcursortype(2);
  EXPECT_EQ(s().cursor, CursorShape::Normal);
}

TEST_F(ConsoleModel, PuttextAndGettextCopyRectanglesWithAttributes) {
  // Pairs of character and attribute, row by row: a and b go to row 24, c and d to row 25. The
  // colour set with textcolor() plays no part in the copy.
  const std::uint8_t cells[] = {'a', 0x1F, 'b', 0x4C, 'c', 0x02, 'd', 0x70};
  con.textcolor(3);
  con.gotoxy(7, 7);
  EXPECT_EQ(con.puttext(79, 24, 80, 25, cells), 1);
  EXPECT_EQ(s().ch(79, 24), 'a');
  EXPECT_EQ(s().colour(80, 24), 0x4C);
  EXPECT_EQ(s().ch(79, 25), 'c');
  EXPECT_EQ(s().colour(80, 25), 0x70);
  EXPECT_EQ(con.wherex(), 7);  // the cursor does not move

  std::uint8_t back[8] = {};
  EXPECT_EQ(con.gettext(79, 24, 80, 25, back), 1);
  EXPECT_TRUE(std::equal(std::begin(back), std::end(back), std::begin(cells)));
}

TEST_F(ConsoleModel, InvalidRectanglesCopyNothing) {
  // Edges off the screen and reversed corners are refused whole, with a result of 0. Nothing is
  // clipped to fit: {1, 1, 81, 1} does not copy the 80 columns that exist.
  const std::array<int, 4> rects[] = {
      {0, 1, 80, 1}, {1, 0, 80, 1}, {1, 1, 81, 1}, {1, 1, 80, 26}, {81, 1, 81, 1},
      {1, 26, 1, 26}, {5, 1, 4, 1}, {1, 5, 1, 4}, {1, 1, 80, 0},
  };
  ScreenImage image;
  image.fill('Z');
  for (const auto& r : rects) {
    const ScreenImage before = s().cells;
    EXPECT_EQ(con.puttext(r[0], r[1], r[2], r[3], image.data()), 0);
    EXPECT_EQ(s().cells, before);
    // Much smaller than some of these rectangles, so gettext() has to refuse them before it writes
    // a byte.
    std::array<std::uint8_t, 8> dest{};
    EXPECT_EQ(con.gettext(r[0], r[1], r[2], r[3], dest.data()), 0);
    EXPECT_EQ(dest, (std::array<std::uint8_t, 8>{}));
  }
}

// Each wait is preceded by a new letter, so a wait that did not show the screen would leave the
// device without it. kbhit() must also leave the key in place, since getch() still returns it
// afterwards.
TEST_F(ConsoleModel, EveryWaitShowsTheScreenFirst) {
  device.key('k');
  con.gotoxy(3, 4);
  con.cprintf("w");
  con.delay(20);
  EXPECT_EQ(device.shown().ch(3, 4), 'w');
  con.cprintf("x");
  con.kbhit();
  EXPECT_EQ(device.shown().ch(4, 4), 'x');
  con.cprintf("y");
  EXPECT_EQ(con.getch(), 'k');
  EXPECT_EQ(device.shown().ch(5, 4), 'y');
  EXPECT_EQ(device.shown().x, 6);
}

}  // namespace

}  // namespace vok
