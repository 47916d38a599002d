// Whether an emulated terminal shows a console screen exactly: every glyph,
// both DOS colours of every cell (the blink bit is not shown), the background
// of every blank, the cursor's place and visibility.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/screen.h"
#include "tests/support/vterm_screen.h"

namespace vok {

// Whether terminal cell `c` shows the console's character `ch` in `colour`.
// A blank (byte 0, the space, 255) shows only its background, as an empty
// cell or either blank glyph.
bool shows_cell(const vt::Cell& c, std::uint8_t ch, std::uint8_t colour);

// What `term` shows otherwise than `s`, a line each, at most `most` lines;
// empty when it shows `s`.
std::vector<std::string> screen_differences(const ScreenState& s, const vt::Screen& term, std::size_t most = 5);

}  // namespace vok
