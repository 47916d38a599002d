// The fewest bytes that can show a sequence of screens when each cell whose
// look changes is written once:
//   - the UTF-8 bytes of the glyph of every such cell, and
//   - walking those cells in row-major order, screen after screen, one SGR
//     sequence wherever a cell's colour differs from the colour in effect,
//     with only the half that changed (ESC [ 9 1 m for a foreground,
//     ESC [ 4 4 m for a background, ESC [ 9 1 ; 4 4 m for both).
// Cursor moves, showing and hiding the cursor, and clearing the terminal cost
// nothing; on the first screen every cell counts as changed.
#pragma once

#include <cstddef>

#include "console/screen.h"
#include "terminal/palette.h"

namespace vok {

class LowerBound {
 public:
  explicit LowerBound(ColourMode mode) : mode_(mode) {}

  // The bound's bytes for `state` after the screens before it.
  std::size_t next(const ScreenState& state);

 private:
  ColourMode mode_;
  bool first_ = true;
  ScreenImage last_{};
  int fg_ = -1, bg_ = -1;  // the colour in effect; -1: none yet
};

}  // namespace vok
