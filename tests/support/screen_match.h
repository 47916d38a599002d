// Whether an emulated terminal shows a console screen exactly: every glyph,
// both DOS colours of every cell (the blink bit is not shown), the cursor's
// place and visibility.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "screen.h"
#include "vterm_screen.h"

// How a terminal shows the console's colours.
enum class Look {
  Colours,  // both DOS colours of every cell
  Mono,     // none: the terminal's own colours, bold for the bright foregrounds
};

// What `term` shows otherwise than `s`, a line each, at most `most` lines;
// empty when it shows `s`.
std::vector<std::string> screen_differences(const ScreenState& s, const vt::Screen& term, std::size_t most = 5,
                                            Look look = Look::Colours);
