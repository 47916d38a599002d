#include "renderer.h"

namespace {

// Byte 0 shows as a blank, like the space.
std::uint8_t shown_as(std::uint8_t ch) { return ch == 0 ? ' ' : ch; }
// The blink bit is never set by the program and is not shown.
std::uint8_t visible_colour(std::uint8_t colour) { return colour & 0x7F; }

// Cells between two changed ones are written again rather than skipped when
// that is no longer than a cursor move; no move is longer than this.
constexpr int kLongestUsefulGap = 8;

}  // namespace

void Renderer::invalidate() {
  known_ = false;
  shape_.reset();
}

bool Renderer::shown(const ScreenState& state, int x, int y) const {
  const int at = ScreenState::offset(x, y);
  return known_ && shown_as(shown_[at]) == shown_as(state.cells[at]) &&
         visible_colour(shown_[at + 1]) == visible_colour(state.cells[at + 1]);
}

void Renderer::append_colour(std::string& out, Pen& pen, std::uint8_t colour) const {
  const int fg = colour & 0x0F;
  const int bg = (colour >> 4) & 0x07;
  if (fg == pen.fg && bg == pen.bg) return;
  out += "\x1b[" + sgr_parameters(mode_, fg == pen.fg ? -1 : fg, bg == pen.bg ? -1 : bg) + 'm';
  pen.fg = fg;
  pen.bg = bg;
}

void Renderer::append_glyph(std::string& out, Pen& pen, std::uint8_t ch) const {
  const Glyph glyph = encoding_->glyph(ch);
  if (glyph.line_drawing != pen.line_drawing) {
    const LineDrawingSwitch& set = encoding_->line_drawing();
    out += glyph.line_drawing ? set.start : set.end;
    pen.line_drawing = glyph.line_drawing;
  }
  out += glyph.bytes;
}

void Renderer::draw_cell(std::string& out, const ScreenState& state, int x, int y) {
  append_colour(out, pen_, state.colour(x, y));
  append_glyph(out, pen_, state.ch(x, y));
  // After the last column the cursor waits there or has gone on, by terminal.
  cursor_ = {x == kColumns ? 0 : x + 1, y};
}

void Renderer::move_to(std::string& out, const ScreenState& state, Place to) {
  const std::string move = cheapest_move(cursor_, to);
  if (move.empty()) return;
  if (cursor_.y == to.y && cursor_.x != 0 && cursor_.x < to.x && to.x - cursor_.x <= kLongestUsefulGap) {
    // Writing the unchanged cells again may be the cheaper way over them.
    std::string rewrite;
    Pen pen = pen_;
    for (int x = cursor_.x; x < to.x; ++x) {
      append_colour(rewrite, pen, state.colour(x, to.y));
      append_glyph(rewrite, pen, state.ch(x, to.y));
    }
    if (rewrite.size() <= move.size()) {
      out += rewrite;
      pen_ = pen;
      cursor_ = to;
      return;
    }
  }
  out += move;
  cursor_ = to;
}

std::string Renderer::render(const ScreenState& state) {
  std::string out;
  if (!known_) {
    // The line-drawing set made ready and left, whatever was shown before.
    const LineDrawingSwitch& set = encoding_->line_drawing();
    out += "\x1b[0m\x1b[H\x1b[2J" + set.enable + set.end;
    cursor_ = {1, 1};
    pen_ = {};
  }
  // Hidden first, shown last, so that the cursor is never seen drawing.
  if (state.cursor == CursorShape::Hidden && shape_ != CursorShape::Hidden) out += "\x1b[?25l";
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) {
      if (shown(state, x, y)) continue;
      move_to(out, state, {x, y});
      draw_cell(out, state, x, y);
    }
  move_to(out, state, {state.x, state.y});
  if (pen_.line_drawing) {
    out += encoding_->line_drawing().end;
    pen_.line_drawing = false;
  }
  if (state.cursor == CursorShape::Normal && shape_ != CursorShape::Normal) out += "\x1b[?25h";
  shape_ = state.cursor;
  shown_ = state.cells;
  known_ = true;
  return out;
}

std::string closing_bytes(const ScreenState& last) {
  int row = last.y;
  for (int y = row + 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) {
      const std::uint8_t ch = last.ch(x, y);
      const bool blank = ch == 0 || ch == ' ' || ch == 255;
      if (!blank || ((last.colour(x, y) >> 4) & 7) != 0) row = y;
    }
  return "\x1b[0m\x1b[?25h" + absolute_move({1, row}) + "\r\n";
}

std::string small_window_notice(int columns, int rows) {
  return "\x1b[0m\x1b[H\x1b[2J\x1b[?25lThis needs a window of at least 80 x 25; it is " +
         std::to_string(columns) + " x " + std::to_string(rows) + ". Please make it larger.";
}
