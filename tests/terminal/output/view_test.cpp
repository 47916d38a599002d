/*
 * Checks which console row goes on top of a terminal of 24 or 25 rows, and how the console looks
 * from there. The table plants one cell and a cursor on a blank screen; the last test marks every
 * row and compares the shifted copy.
 */
#include "terminal/output/view.h"

#include <gtest/gtest.h>

#include <string_view>

#include "tests/support/screen_text.h"

namespace vok {

namespace {

ScreenState blank() { return blank_screen(0x07); }

struct ViewCase {
  std::string_view name;
  int terminal_rows;
  int cursor_y;
  CursorShape cursor;
  std::uint8_t row25_ch, row25_colour;
  int first;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

// With 24 rows the top row is 2 only if row 25 has something to see: a glyph, a background (0x17)
// or a visible cursor. A bright foreground on a blank (0x0F) doesn't count.
constexpr ViewCase kViews[] = {
    {"TwentyFiveRowsShowEverything", 25, 25, CursorShape::Normal, 'x', 0x07, 1},
    {"RowTwentyFiveBlank", 24, 24, CursorShape::Normal, ' ', 0x07, 1},
    {"ZeroAndByte255LookBlank", 24, 24, CursorShape::Normal, 0, 0x0F, 1},
    {"TextOnRowTwentyFive", 24, 12, CursorShape::Normal, 'x', 0x07, 2},
    {"ABackgroundOnRowTwentyFive", 24, 12, CursorShape::Normal, ' ', 0x17, 2},
    {"TheCursorOnRowTwentyFive", 24, 25, CursorShape::Normal, ' ', 0x07, 2},
    {"AHiddenCursorThereIsNotSeen", 24, 25, CursorShape::Hidden, ' ', 0x07, 1},
};

class View : public testing::TestWithParam<ViewCase> {};

TEST_P(View, ShowsTheRowsThatMatter) {
  const ViewCase& c = GetParam();
  ScreenState s = blank();
  s.cells[ScreenState::offset(40, 25)] = c.row25_ch;
  s.cells[ScreenState::offset(40, 25) + 1] = c.row25_colour;
  s.y = c.cursor_y;
  s.cursor = c.cursor;
  EXPECT_EQ(first_shown_row(s, c.terminal_rows), c.first);
}

INSTANTIATE_TEST_SUITE_P(Rows, View, testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SeenFrom, RowTwoOnTopTheCursorWithItAndABlankRowBelow) {
  ScreenState s = blank();
  // Row 1 gets 'B' and row 25 'Z', so seen from row 2 the top row must read 'C'.
  for (int y = 1; y <= kRows; ++y) s.cells[ScreenState::offset(1, y)] = static_cast<std::uint8_t>('A' + y);
  s.x = 7;
  s.y = 25;
  const ScreenState seen = seen_from(s, 2);
  for (int y = 1; y < kRows; ++y) EXPECT_EQ(seen.ch(1, y), 'A' + y + 1) << "row " << y;
  EXPECT_TRUE(row_is_blank(seen, kRows));
  EXPECT_EQ(seen.x, 7);
  EXPECT_EQ(seen.y, 24);
  EXPECT_EQ(seen_from(s, 1).cells, s.cells);
}

}  // namespace

}  // namespace vok
