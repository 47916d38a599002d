#include "terminal/output/renderer.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "terminal/output/view.h"

namespace vok {

namespace {

constexpr int kCells = kColumns * kRows;

// Cells between two changed ones are written again rather than skipped when
// that is no longer than a cursor move; no move is longer than this.
constexpr int kLongestUsefulGap = 8;

constexpr int cell_index(int x, int y) { return kColumns * (y - 1) + (x - 1); }
constexpr Place place_of(int index) { return {index % kColumns + 1, index / kColumns + 1}; }

int background(std::uint8_t colour) { return (colour >> 4) & 0x07; }

}  // namespace

// What a frame changes, worked out once for the rows drawn.
struct Renderer::Changes {
  int end;  // the cells of the rows drawn
  std::array<bool, kCells> changed{};
  std::array<int, kCells + 1> next{};  // the first changed cell from here on; end: none
  // The background of the blanks that fill the rows drawn from here to their
  // end; -1 where anything else follows.
  std::array<int, kCells> blank_tail{};

  Changes(const ScreenState& state, const ScreenImage& shown, bool known, int cells) : end(cells) {
    next[end] = end;
    int tail = -1;
    for (int i = end - 1; i >= 0; --i) {
      const std::uint8_t ch = state.cells[2 * i], colour = state.cells[2 * i + 1];
      changed[i] = !known || !looks_same(ch, colour, shown[2 * i], shown[2 * i + 1]);
      next[i] = changed[i] ? i : next[i + 1];
      const bool blank = cp437::shows_blank(ch);
      tail = blank && (i == end - 1 || tail == background(colour)) ? background(colour) : -1;
      blank_tail[i] = tail;
    }
  }
};

void Renderer::invalidate() {
  known_ = false;
  shape_.reset();
}

void Renderer::set_window(int columns, int rows) {
  const int drawn = rows == kLeastRows ? kLeastRows : kRows;
  if (drawn != rows_) invalidate();
  rows_ = drawn;
  whole_rows_ = columns == kColumns && rows == rows_;
}

void Renderer::append_colour(std::string& out, Pen& pen, std::uint8_t ch, std::uint8_t colour) const {
  // A blank shows no foreground, so it keeps whatever the pen has, bold too.
  const bool blank = cp437::shows_blank(ch);
  int fg = blank ? pen.fg : colour & 0x0F;
  const int bg = background(colour);
  if (bright_as_bold(mode_) && !blank) {
    const int bold = caps_.bold.empty() ? 0 : fg >> 3;
    // terminfo has no end of bold alone: sgr0 ends it, and the colours. It
    // may end the line-drawing set as well (xterm's designates ASCII), so
    // that set is left first and taken again by the next glyph in it.
    if (bold == 0 && pen.bold != 0) {
      if (pen.line_drawing) out += encoding_->line_drawing().end;
      out += caps_.sgr0;
      pen = {-1, -1, 0, false};
    }
    if (bold == 1 && pen.bold != 1) {
      out += caps_.bold;
      pen.bold = 1;
    }
    fg &= 7;
  }
  if (mode_ == ColourMode::Mono) return;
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

void Renderer::draw_cell(std::string& out, Pointer& p, const ScreenState& state, int x, int y) const {
  append_colour(out, p.pen, state.ch(x, y), state.colour(x, y));
  append_glyph(out, p.pen, state.ch(x, y));
  // After the last column the cursor waits there or has gone on, by terminal.
  p.cursor = {x == kColumns ? 0 : x + 1, y};
}

void Renderer::move_to(std::string& out, Pointer& p, const ScreenState& state, Place to) const {
  const std::string move = cheapest_move(p.cursor, to, caps_.moves);
  if (move.empty()) return;
  if (p.cursor.y == to.y && p.cursor.x != 0 && p.cursor.x < to.x && to.x - p.cursor.x <= kLongestUsefulGap) {
    // Writing the unchanged cells again may be the cheaper way over them.
    std::string rewrite;
    Pointer over = p;
    for (int x = p.cursor.x; x < to.x; ++x) draw_cell(rewrite, over, state, x, to.y);
    if (rewrite.size() <= move.size()) {
      out += rewrite;
      p = over;
      return;
    }
  }
  out += move;
  p.cursor = to;
}

int Renderer::cover_blanks(std::string& out, const ScreenState& state, const Changes& changes, int x, int y) {
  const int bg = background(state.colour(x, y));
  // The run of blanks of this background, and its last changed cell.
  int end = x;
  while (end < kColumns && cp437::shows_blank(state.ch(end + 1, y)) && background(state.colour(end + 1, y)) == bg)
    ++end;
  int last = x;
  for (int c = x; c <= end; ++c)
    if (changes.changed[cell_index(c, y)]) last = c;
  const Place placed{state.x, state.y};
  const int after_run = changes.next[cell_index(last, y) + 1];
  const Place next = after_run == changes.end ? placed : place_of(after_run);
  auto move_cost = [&](Pointer p, Place to) {
    std::string move;
    move_to(move, p, state, to);
    return move.size();
  };

  // Written, as every cell is without an erase.
  Pointer written = pointer_;
  std::string writing;
  for (int c = x; c <= last; ++c)
    if (changes.changed[cell_index(c, y)]) {
      move_to(writing, written, state, {c, y});
      draw_cell(writing, written, state, c, y);
    }
  long best = static_cast<long>(writing.size() + move_cost(written, next));

  // Erased from its first changed cell or from a blank of this background
  // before it, which looks the same erased again, where the cursor gets to
  // more cheaply (its own column, the row's start): the cursor goes there,
  // the pen takes the background, and the erase leaves the cursor where it was.
  int start = x;
  while (start > 1 && cp437::shows_blank(state.ch(start - 1, y)) && background(state.colour(start - 1, y)) == bg)
    --start;
  struct Erase {
    std::string bytes;  // the move, the colour and the erase
    Pointer after;
    int covered = 0;
  };
  std::optional<Erase> chosen;
  // ED spares the changed blanks after the run, which would cost at least
  // this: on each row, its cheapest erase or a byte a cell.
  const bool to_screen_end = whole_rows_ && changes.blank_tail[cell_index(x, y)] == bg;
  std::size_t spared = 0;
  if (to_screen_end) {
    std::size_t shortest = erasing_.to_row_end().size();
    for (const std::string* e : {&erasing_.cells(1), &erasing_.to_screen_end()})
      if (!e->empty() && (shortest == 0 || e->size() < shortest)) shortest = e->size();
    for (int row = y, from = last + 1; row <= rows_; ++row, from = 1) {
      std::size_t on_row = 0;
      for (int c = from; c <= kColumns; ++c) on_row += changes.changed[cell_index(c, row)] ? 1 : 0;
      spared += std::min(on_row, shortest);
    }
  }
  auto consider = [&](int from, const std::string& erase, Place then, int reach, std::size_t saves) {
    if (erase.empty()) return;
    Erase e{{}, pointer_, reach};
    move_to(e.bytes, e.after, state, {from, y});
    append_colour(e.bytes, e.after.pen, ' ', state.colour(x, y));
    e.after.cursor = {from, y};
    e.bytes += erase;
    // What it costs beyond the rest it spares.
    const long cost = static_cast<long>(e.bytes.size() + move_cost(e.after, then)) - static_cast<long>(saves);
    if (cost < best || (saves > 0 && cost == best)) {
      best = cost;
      chosen = std::move(e);
    }
  };
  for (int from : {x, start, pointer_.cursor.x}) {
    if (from < start || from > x) continue;
    consider(from, erasing_.cells(last - from + 1), next, last, 0);
    if (whole_rows_ && end == kColumns) consider(from, erasing_.to_row_end(), next, kColumns, 0);
    if (to_screen_end) consider(from, erasing_.to_screen_end(), placed, changes.end, spared);
  }

  if (!chosen) {
    out += writing;
    pointer_ = written;
    return last;
  }
  out += chosen->bytes;
  pointer_ = chosen->after;
  return chosen->covered;
}

std::string Renderer::render(const ScreenState& state) {
  std::string out;
  if (!known_) {
    // The line-drawing set made ready and left, whatever was shown before.
    const LineDrawingSwitch& set = encoding_->line_drawing();
    out += caps_.sgr0 + caps_.clear;
    // Every cell is drawn anyway; without `clear` the cursor goes home.
    if (caps_.clear.empty()) out += absolute_move({1, 1}, caps_.moves);
    out += set.enable + set.end;
    pointer_ = {{1, 1}, {-1, -1, 0, false}};
  }
  // Hidden first, shown last, so that the cursor is never seen drawing.
  if (state.cursor == CursorShape::Hidden && shape_ != CursorShape::Hidden) out += caps_.civis;
  const Changes changes(state, shown_, known_, cells());
  const bool erases = !erasing_.cells(1).empty() ||
                      (whole_rows_ && !(erasing_.to_row_end().empty() && erasing_.to_screen_end().empty()));
  bool rest_erased = false;
  for (int y = 1; y <= rows_ && !rest_erased; ++y)
    for (int x = 1; x <= kColumns;) {
      if (!changes.changed[cell_index(x, y)]) {
        ++x;
      } else if (erases && cp437::shows_blank(state.ch(x, y))) {
        const int covered = cover_blanks(out, state, changes, x, y);
        rest_erased = covered == cells();
        if (rest_erased) break;
        x = covered + 1;
      } else {
        move_to(out, pointer_, state, {x, y});
        draw_cell(out, pointer_, state, x, y);
        ++x;
      }
    }
  move_to(out, pointer_, state, {state.x, state.y});
  if (pointer_.pen.line_drawing) {
    out += encoding_->line_drawing().end;
    pointer_.pen.line_drawing = false;
  }
  if (state.cursor == CursorShape::Normal && shape_ != CursorShape::Normal) out += caps_.cnorm;
  shape_ = state.cursor;
  shown_ = state.cells;
  known_ = true;
  return out;
}

std::string closing_bytes(const ScreenState& last, const Capabilities& caps) {
  int row = last.y;
  for (int y = row + 1; y <= kRows; ++y)
    if (!row_is_blank(last, y)) row = y;
  return caps.sgr0 + caps.cnorm + absolute_move({1, row}, caps.moves) + "\r\n";
}

namespace {

// `text` in lines of at most `width` characters, broken between words (a word
// longer than a line is broken where the line ends).
std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    std::string_view word = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    while (!word.empty()) {
      const std::size_t room = line.empty() ? width : width - std::min(width, line.size() + 1);
      if (word.size() <= room) {
        line.append(line.empty() ? "" : " ").append(word);
        break;
      }
      if (!line.empty()) {
        lines.push_back(std::move(line));
        line.clear();
        continue;
      }
      lines.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

std::string small_window_notice(int columns, int rows, const Capabilities& caps) {
  // Wrapped to the window, so that every word shows however narrow it is.
  const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
  std::vector<std::string> lines = wrapped("This needs a window of at least 80 x 24; it is " + std::to_string(columns) +
                                               " x " + std::to_string(rows) + ". Please make it larger.",
                                           width);
  for (std::string& line : wrapped("Keys typed meanwhile are dropped.", width)) lines.push_back(std::move(line));
  std::string out = caps.sgr0 + caps.clear + caps.civis;
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < std::max(rows, 1); ++i)
    out += absolute_move({1, static_cast<int>(i) + 1}, caps.moves) + lines[i];
  return out;
}

}  // namespace vok
