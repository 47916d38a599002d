// Whether a terminal emulator shows the console: every cell's glyph and both
// its colours, the cursor's place and whether it is shown.
#pragma once

#include <string>

#include "screen.h"
#include "vterm_screen.h"

// What `term` shows otherwise than `s`: a line for each of the first `most`
// wrong cells and the number of them, then the cursor. Empty when it shows `s`.
std::string misshown(const vt::Screen& term, const ScreenState& s, int most = 5);
