// The fewest bytes that can show a sequence of screens when each cell whose
// look changes is written once (a blank's look is its background alone):
//   - the UTF-8 bytes of the glyph of every such cell, and
//   - walking those cells in row-major order, screen after screen, one SGR
//     sequence wherever a cell's colour differs from the colour in effect,
//     with only the half that changed (ESC [ 9 1 m for a foreground,
//     ESC [ 4 4 m for a background, ESC [ 9 1 ; 4 4 m for both); a blank
//     needs only its background.
// Cursor moves, showing and hiding the cursor, and clearing the terminal cost
// nothing; on the first screen every cell counts as changed.
//
// Given erase sequences, the bound is erase-aware: within a row, the changed
// cells of a run of blanks of one background may instead be erased, a group
// of them at a time, each group costing its cheapest erase: ECH over the
// group's cells, EL when the run reaches the row's end, ED when such blanks
// fill the rest of the screen; and, when more changed cells follow on the row,
// the cursor move over the group, since an erase leaves the cursor where it
// was. Each row takes the cheapest mix of written cells and erased groups.
#pragma once

#include <cstddef>
#include <vector>

#include "console/screen.h"
#include "terminal/output/erasing.h"
#include "terminal/output/palette.h"

namespace vok {

class LowerBound {
 public:
  explicit LowerBound(ColourMode mode, const Erasing& erasing = {}) : mode_(mode), erasing_(erasing) {}

  // The bound's bytes for `state` after the screens before it.
  std::size_t next(const ScreenState& state);

 private:
  bool changed(const ScreenState& state, int x, int y) const;
  std::size_t colour_change(const ScreenState& state, int x, int y);
  // The fewest bytes for the changed cells of the run of blanks from `x` to
  // `end` on row `y`, written or erased.
  std::size_t blank_run(const ScreenState& state, int x, int end, int y) const;

  ColourMode mode_;
  Erasing erasing_;
  bool first_ = true;
  ScreenImage last_{};
  int fg_ = -1, bg_ = -1;  // the colour in effect; -1: none yet
};

}  // namespace vok
