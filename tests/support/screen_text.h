// Helpers that show a screen as text, for readable test expectations.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen.h"

namespace vok {

// Every cell a blank in `colour`, the cursor at (1, 1).
ScreenState blank_screen(std::uint8_t colour);
// Row `y` (1-25) as UTF-8 glyphs, columns `from` to `to`.
std::string row_text(const ScreenState& s, int y, int from = 1, int to = kColumns);
// The whole screen as 25 lines of glyphs.
std::string screen_text(const ScreenState& s);
// Row `y`'s foreground colours as hex digits, columns `from` to `to`.
std::string row_colours(const ScreenState& s, int y, int from = 1, int to = kColumns);
// The bytes of a string with C escapes for the unprintable, for failure messages.
std::string printable(std::string_view bytes);

}  // namespace vok
