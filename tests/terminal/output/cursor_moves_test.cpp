#include "terminal/output/cursor_moves.h"

#include <gtest/gtest.h>

#include "console/screen.h"
#include "tests/support/screen_text.h"

namespace vok {

namespace {

TEST(CursorMoves, TakesTheShortestMove) {
  const struct {
    Place from, to;
    const char* move;
  } cases[] = {
      {{7, 3}, {7, 3}, ""},
      {{7, 3}, {1, 3}, "\r"},
      {{7, 3}, {6, 3}, "\b"},
      {{7, 3}, {8, 3}, "\x1b[C"},
      {{7, 3}, {11, 3}, "\x1b[4C"},
      {{17, 3}, {14, 3}, "\x1b[3D"},
      {{20, 3}, {5, 3}, "\x1b[5G"},     // CHA is shorter than 15 left
      {{0, 3}, {7, 3}, "\x1b[7G"},      // column not known: absolute along the row
      {{0, 3}, {1, 3}, "\r"},
      {{0, 3}, {79, 3}, "\x1b[79G"},    // never BS from an unknown column
      {{7, 3}, {7, 4}, "\x1b[B"},
      {{7, 3}, {7, 1}, "\x1b[d"},       // VPA, shorter than 2 up
      {{7, 14}, {7, 3}, "\x1b[3d"},     // VPA, shorter than 11 up
      {{7, 3}, {7, 2}, "\x1bM"},        // RI
      {{0, 13}, {1, 12}, "\x1bM\r"},
      {{7, 13}, {8, 14}, "\x1b[B\x1b[C"},
      {{7, 3}, {1, 4}, "\x1b" "E"},     // NEL
      {{0, 3}, {1, 4}, "\x1b" "E"},
      {{70, 13}, {3, 14}, "\x1b" "E\x1b[3G"},
      {{70, 3}, {3, 4}, "\x1b[4;3H"},  // CUP, as short as NEL and CHA
      {{0, 3}, {1, 1}, "\x1b[H"},
      {{10, 10}, {60, 20}, "\x1b[20;60H"},
      {{0, 24}, {17, 4}, "\x1b[4;17H"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printable(cheapest_move(c.from, c.to)), printable(c.move))
        << "(" << c.from.x << "," << c.from.y << ") to (" << c.to.x << "," << c.to.y << ")";
}

// A made-up address sequence of cell `i`, "@" and its number (built without
// `"@" + std::to_string(i)`, in which GCC 12 sees a false overlap when
// optimising).
std::string address(int i) { return std::string(1, '@').append(std::to_string(i)); }

TEST(CursorMoves, UsesOnlyTheMovesTheEntryHas) {
  Moves vt220;  // no CHA
  vt220.column = false;
  EXPECT_EQ(printable(cheapest_move({20, 3}, {5, 3}, vt220)), printable("\x1b[15D"));
  EXPECT_EQ(printable(cheapest_move({0, 3}, {7, 3}, vt220)), printable("\x1b[3;7H"));
  EXPECT_EQ(printable(cheapest_move({0, 3}, {1, 3}, vt220)), printable("\r"));

  Moves ansi;  // no RI, and a NEL that is not ESC E
  ansi.reverse_index = ansi.next_line = false;
  EXPECT_EQ(printable(cheapest_move({7, 3}, {7, 2}, ansi)), printable("\x1b[A"));
  EXPECT_EQ(printable(cheapest_move({7, 3}, {1, 4}, ansi)), printable("\x1b[4H"));
  Moves no_vpa;
  no_vpa.row = false;
  EXPECT_EQ(printable(cheapest_move({7, 14}, {7, 3}, no_vpa)), printable("\x1b[11A"));

  Moves addresses_only;  // an entry of cup alone, not ECMA-48's
  addresses_only.column = addresses_only.relative = addresses_only.cr = addresses_only.bs = false;
  addresses_only.row = addresses_only.reverse_index = addresses_only.next_line = false;
  for (int i = 0; i < kColumns * kRows; ++i) addresses_only.addresses.push_back(address(i));
  EXPECT_EQ(cheapest_move({7, 3}, {6, 3}, addresses_only), address(2 * 80 + 5));
  EXPECT_EQ(cheapest_move({7, 3}, {1, 4}, addresses_only), address(3 * 80));
  EXPECT_EQ(cheapest_move({7, 3}, {7, 3}, addresses_only), "");
}

}  // namespace

}  // namespace vok
