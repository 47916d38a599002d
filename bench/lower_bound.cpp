#include "bench/lower_bound.h"

#include <algorithm>

#include "console/cp437.h"
#include "terminal/output/cursor_moves.h"

namespace vok {

namespace {

bool blank_in(const ScreenState& state, int x, int y, int bg) {
  return cp437::shows_blank(state.ch(x, y)) && ((state.colour(x, y) >> 4) & 7) == bg;
}

}  // namespace

bool LowerBound::changed(const ScreenState& state, int x, int y) const {
  const int at = ScreenState::offset(x, y);
  return first_ || !looks_same(state.cells[at], state.cells[at + 1], last_[at], last_[at + 1]);
}

std::size_t LowerBound::colour_change(const ScreenState& state, int x, int y) {
  const int fg = cp437::shows_blank(state.ch(x, y)) ? fg_ : state.colour(x, y) & 0x0F;
  const int bg = (state.colour(x, y) >> 4) & 0x07;
  if (fg == fg_ && bg == bg_) return 0;
  const std::size_t bytes = 3 + sgr_parameters(mode_, fg == fg_ ? -1 : fg, bg == bg_ ? -1 : bg).size();
  fg_ = fg;
  bg_ = bg;
  return bytes;
}

std::size_t LowerBound::blank_run(const ScreenState& state, int x, int end, int y) const {
  std::vector<int> cells;  // the changed ones
  for (int c = x; c <= end; ++c)
    if (changed(state, c, y)) cells.push_back(c);
  bool more_on_row = false;
  for (int c = end + 1; c <= kColumns && !more_on_row; ++c) more_on_row = changed(state, c, y);
  const std::size_t n = cells.size();
  // cost[k]: the fewest bytes for the first k changed cells.
  std::vector<std::size_t> cost(n + 1, 0);
  for (std::size_t k = 1; k <= n; ++k) {
    cost[k] = cost[k - 1] + cp437::glyph_utf8(state.ch(cells[k - 1], y)).size();
    const int to = cells[k - 1];
    const bool then_more = k < n || more_on_row;
    for (std::size_t j = 1; j <= k; ++j) {
      const int from = cells[j - 1];
      const std::size_t over = then_more ? cheapest_move({from, y}, {to + 1, y}).size() : 0;
      const std::string& ech = erasing_.cells(to - from + 1);
      if (!ech.empty()) cost[k] = std::min(cost[k], cost[j - 1] + ech.size() + over);
      if (k == n && end == kColumns && !erasing_.to_row_end().empty())
        cost[k] = std::min(cost[k], cost[j - 1] + erasing_.to_row_end().size());
    }
  }
  return cost[n];
}

std::size_t LowerBound::next(const ScreenState& state) {
  const bool erases = !erasing_.cells(1).empty() || !erasing_.to_row_end().empty() ||
                      !erasing_.to_screen_end().empty();
  std::size_t bytes = 0;
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) {
      if (!changed(state, x, y)) continue;
      bytes += colour_change(state, x, y);
      if (!erases || !cp437::shows_blank(state.ch(x, y))) {
        bytes += cp437::glyph_utf8(state.ch(x, y)).size();
        continue;
      }
      const int bg = (state.colour(x, y) >> 4) & 7;
      int end = x;
      while (end < kColumns && blank_in(state, end + 1, y, bg)) ++end;
      // Blanks of this background to the end of the screen: ED, or each of
      // those rows as cheaply as it goes.
      bool to_screen_end = end == kColumns && !erasing_.to_screen_end().empty();
      for (int row = y + 1; row <= kRows && to_screen_end; ++row)
        for (int c = 1; c <= kColumns && to_screen_end; ++c) to_screen_end = blank_in(state, c, row, bg);
      if (to_screen_end) {
        std::size_t rows = blank_run(state, x, end, y);
        for (int row = y + 1; row <= kRows; ++row) rows += blank_run(state, 1, kColumns, row);
        bytes += std::min(rows, erasing_.to_screen_end().size());
        y = kRows;
        break;
      }
      bytes += blank_run(state, x, end, y);
      x = end;
    }
  last_ = state.cells;
  first_ = false;
  return bytes;
}

}  // namespace vok
