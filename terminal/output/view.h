// Which rows of the console a terminal shows. The screen images leave rows 23
// to 25 blank and the forms write only up to the prompt line (row 24), so a
// terminal of 24 rows shows everything that matters: rows 1 to 24, or, once
// row 25 holds something or the cursor is on it (a line feed typed into a
// field can scroll text there), rows 2 to 25, so that the cursor's row is seen.
#pragma once

#include "console/screen.h"

namespace vok {

// The fewest rows a terminal needs to show the screen.
inline constexpr int kLeastRows = kRows - 1;

// Whether row `y` of `state` looks empty: blanks on black.
bool row_is_blank(const ScreenState& state, int y);

// The console row shown on the terminal's top row, for a terminal with
// `rows` rows (at least kLeastRows).
int first_shown_row(const ScreenState& state, int rows);

// `state` as seen from console row `first`: that row on top, the cursor moved
// with it, blank rows below the last.
ScreenState seen_from(const ScreenState& state, int first);

}  // namespace vok
