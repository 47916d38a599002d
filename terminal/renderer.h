// What the terminal is sent to show the console: the screen state in, bytes
// out, with no I/O. It keeps what it sent before and sends only the cells that
// changed, colour codes only where the colour changes, and the cheapest cursor
// moves.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "capabilities.h"
#include "cursor_moves.h"
#include "palette.h"
#include "screen.h"

class Renderer {
 public:
  // `caps`: the sequences the terminal's entry has (the defaults: ECMA-48).
  explicit Renderer(ColourMode mode, Capabilities caps = {}) : mode_(mode), caps_(std::move(caps)) {}

  // The bytes that make the terminal, having been sent everything before,
  // show `state` at its top-left: cells, cursor place and visibility. Empty
  // when it shows that already.
  std::string render(const ScreenState& state);

  // Forgets what the terminal shows (a new terminal, one that was resumed,
  // resized or showed something else): the next render clears the terminal
  // and draws every cell.
  void invalidate();

  ColourMode mode() const { return mode_; }

  // How many rows of the screen the terminal has room for (kLeastRows or
  // kRows); rows beyond are never drawn. A change draws the terminal afresh.
  void show_rows(int rows);

 private:
  struct Pen {
    int fg = -1;  // -1: not known
    int bg = -1;
    int bold = -1;  // where bright foregrounds are bold
  };

  void draw_cell(std::string& out, const ScreenState& state, int x, int y);
  void move_to(std::string& out, const ScreenState& state, Place to);
  void append_colour(std::string& out, Pen& pen, std::uint8_t colour) const;
  bool shown(const ScreenState& state, int x, int y) const;

  ColourMode mode_;
  Capabilities caps_;
  bool known_ = false;  // whether shown_ is what the terminal shows
  ScreenImage shown_{};
  Place cursor_{};      // the terminal's cursor as the bytes sent left it
  Pen pen_;
  std::optional<CursorShape> shape_;
  int rows_ = kRows;
};

// The bytes that leave the terminal clean once `last` was the final screen:
// default colours, the cursor shown, on a fresh line below the last text, so
// that the shell prompt starts clean and the screen stays readable.
std::string closing_bytes(const ScreenState& last, const Capabilities& caps = {});

// What a terminal of `columns` x `rows`, too small for the screen (fewer
// than 80 x 24), shows instead of a garbled one.
std::string small_window_notice(int columns, int rows, const Capabilities& caps = {});
