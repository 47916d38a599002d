#include "terminal/output/view.h"

#include <algorithm>

#include "console/cp437.h"

namespace vok {

bool row_is_blank(const ScreenState& state, int y) {
  for (int x = 1; x <= kColumns; ++x) {
    if (!cp437::shows_blank(state.ch(x, y)) || ((state.colour(x, y) >> 4) & 7) != 0) return false;
  }
  return true;
}

int first_shown_row(const ScreenState& state, int rows) {
  if (rows >= kRows) return 1;
  const bool cursor_below = state.cursor == CursorShape::Normal && state.y > rows;
  return row_is_blank(state, kRows) && !cursor_below ? 1 : kRows - rows + 1;
}

ScreenState seen_from(const ScreenState& state, int first) {
  if (first == 1) return state;
  ScreenState seen = state;
  const int skipped = ScreenState::offset(1, first);
  std::copy(state.cells.begin() + skipped, state.cells.end(), seen.cells.begin());
  for (int at = kCellBytes - skipped; at < kCellBytes; at += 2) {
    seen.cells[at] = ' ';
    seen.cells[at + 1] = 0x07;
  }
  seen.y = std::max(1, state.y - (first - 1));
  return seen;
}

}  // namespace vok
