#include "bench/lower_bound.h"

#include "console/cp437.h"

namespace vok {

namespace {

int glyph_of(std::uint8_t ch) { return ch == 0 ? ' ' : ch; }

}  // namespace

std::size_t LowerBound::next(const ScreenState& state) {
  std::size_t bytes = 0;
  for (int at = 0; at < kCellBytes; at += 2) {
    const std::uint8_t ch = state.cells[at];
    const int fg = state.cells[at + 1] & 0x0F;
    const int bg = (state.cells[at + 1] >> 4) & 0x07;
    const bool changed = first_ || glyph_of(ch) != glyph_of(last_[at]) ||
                         (last_[at + 1] & 0x7F) != (state.cells[at + 1] & 0x7F);
    if (!changed) continue;
    bytes += cp437::glyph_utf8(ch).size();
    if (fg != fg_ || bg != bg_) {
      bytes += 3 + sgr_parameters(mode_, fg == fg_ ? -1 : fg, bg == bg_ ? -1 : bg).size();
      fg_ = fg;
      bg_ = bg;
    }
  }
  last_ = state.cells;
  first_ = false;
  return bytes;
}

}  // namespace vok
