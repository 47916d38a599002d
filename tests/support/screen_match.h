// Whether an emulated terminal shows a console screen exactly: every glyph,
// both DOS colours of every cell (the blink bit is not shown), the cursor's
// place and visibility.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/screen.h"
#include "tests/support/vterm_screen.h"

namespace vok {

// What `term` shows otherwise than `s`, a line each, at most `most` lines;
// empty when it shows `s`.
std::vector<std::string> screen_differences(const ScreenState& s, const vt::Screen& term, std::size_t most = 5);

}  // namespace vok
