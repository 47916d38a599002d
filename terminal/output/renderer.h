// What the terminal is sent to show the console: the screen state in, bytes
// out, with no I/O. It keeps what it sent before and sends only the cells that
// changed, colour codes only where the colour changes, the cheapest cursor
// moves, and an erase for a run of blanks where that is the cheaper way.
#pragma once

#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/charset/encoding.h"
#include "terminal/output/cursor_moves.h"
#include "terminal/output/erasing.h"
#include "terminal/output/palette.h"
#include "terminal/tty/capabilities.h"

namespace vok {

class Renderer {
 public:
  // `caps`: the sequences the terminal's entry has (the defaults: ECMA-48)
  // and how it erases; without bce every blank is written. `encoding` must
  // outlive the renderer.
  explicit Renderer(ColourMode mode, const Capabilities& caps = {}, const Encoding& encoding = utf8_encoding())
      : mode_(mode), caps_(caps), erasing_(caps), encoding_(&encoding) {}

  // The bytes that make the terminal, having been sent everything before,
  // show `state` at its top-left: cells, cursor place and visibility. Empty
  // when it shows that already. The terminal is left in its normal character
  // set, so that whatever is written after a frame reads as it should.
  std::string render(const ScreenState& state);

  // Forgets what the terminal shows (a new terminal, one that was resumed,
  // resized or showed something else): the next render clears the terminal
  // and draws every cell.
  void invalidate();

  // The terminal's size (0: not known). A window of kLeastRows rows shows
  // only that many rows of the screen: rows beyond are never drawn, and a
  // change of the rows shown draws the terminal afresh. An erase to the end
  // of a row or of the screen would reach past the rows drawn in any other
  // size, so those are used only in a window of exactly 80 columns and the
  // rows drawn.
  void set_window(int columns, int rows);

  // The rows of the screen drawn: kLeastRows or kRows.
  int rows() const { return rows_; }

  ColourMode mode() const { return mode_; }

 private:
  struct Pen {
    int fg = -1;  // -1: not known
    int bg = -1;
    int bold = -1;              // where bright foregrounds are bold
    bool line_drawing = false;  // in the line-drawing set
  };
  // The terminal's cursor and colours as the bytes sent left them.
  struct Pointer {
    Place cursor;
    Pen pen;
  };
  struct Changes;

  void draw_cell(std::string& out, Pointer& p, const ScreenState& state, int x, int y) const;
  void move_to(std::string& out, Pointer& p, const ScreenState& state, Place to) const;
  void append_colour(std::string& out, Pen& pen, std::uint8_t ch, std::uint8_t colour) const;
  void append_glyph(std::string& out, Pen& pen, std::uint8_t ch) const;
  // Covers the changed cells of row `y` from the changed blank at `x` on,
  // writing or erasing them, whichever costs less; the last column covered,
  // or cells() when the rest of the screen was erased.
  int cover_blanks(std::string& out, const ScreenState& state, const Changes& changes, int x, int y);
  // The cells of the rows drawn.
  int cells() const { return kColumns * rows_; }

  ColourMode mode_;
  Capabilities caps_;
  Erasing erasing_;
  const Encoding* encoding_;
  int rows_ = kRows;
  bool whole_rows_ = false;  // whether the window is the size of the rows drawn
  bool known_ = false;       // whether shown_ is what the terminal shows
  ScreenImage shown_{};
  Pointer pointer_;
  std::optional<CursorShape> shape_;
};

// The bytes that leave the terminal clean once `last` was the final screen:
// default colours, the cursor shown, on a fresh line below the last text, so
// that the shell prompt starts clean and the screen stays readable.
std::string closing_bytes(const ScreenState& last, const Capabilities& caps = {});

// What a terminal of `columns` x `rows`, too small for the screen (fewer
// than 80 x 24), shows instead of a garbled one.
std::string small_window_notice(int columns, int rows, const Capabilities& caps = {});

}  // namespace vok
