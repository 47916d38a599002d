// What the terminal is sent to show the console: the screen state in, bytes
// out, with no I/O. It keeps what it sent before and sends only the cells that
// changed, colour codes only where the colour changes, and the cheapest cursor
// moves.
#pragma once

#include <optional>
#include <string>

#include "cursor_moves.h"
#include "encoding.h"
#include "palette.h"
#include "screen.h"

class Renderer {
 public:
  // `encoding` must outlive the renderer.
  explicit Renderer(ColourMode mode, const Encoding& encoding = utf8_encoding())
      : mode_(mode), encoding_(&encoding) {}

  // The bytes that make the terminal, having been sent everything before,
  // show `state` at its top-left: cells, cursor place and visibility. Empty
  // when it shows that already. The terminal is left in its normal character
  // set, so that whatever is written after a frame reads as it should.
  std::string render(const ScreenState& state);

  // Forgets what the terminal shows (a new terminal, one that was resumed,
  // resized or showed something else): the next render clears the terminal
  // and draws every cell.
  void invalidate();

  ColourMode mode() const { return mode_; }

 private:
  struct Pen {
    int fg = -1;  // -1: not known
    int bg = -1;
    bool line_drawing = false;  // in the line-drawing set
  };

  void draw_cell(std::string& out, const ScreenState& state, int x, int y);
  void move_to(std::string& out, const ScreenState& state, Place to);
  void append_colour(std::string& out, Pen& pen, std::uint8_t colour) const;
  void append_glyph(std::string& out, Pen& pen, std::uint8_t ch) const;
  bool shown(const ScreenState& state, int x, int y) const;

  ColourMode mode_;
  const Encoding* encoding_;
  bool known_ = false;  // whether shown_ is what the terminal shows
  ScreenImage shown_{};
  Place cursor_{};      // the terminal's cursor as the bytes sent left it
  Pen pen_;
  std::optional<CursorShape> shape_;
};

// The bytes that leave the terminal clean once `last` was the final screen:
// default colours, the cursor shown, on a fresh line below the last text, so
// that the shell prompt starts clean and the screen stays readable.
std::string closing_bytes(const ScreenState& last);

// What a terminal of `columns` x `rows`, too small for the 80 x 25 screen,
// shows instead of a garbled one.
std::string small_window_notice(int columns, int rows);
