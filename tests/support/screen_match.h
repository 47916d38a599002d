// Whether an emulated terminal shows a console screen exactly: every glyph,
// both DOS colours of every cell (the blink bit is not shown), the background
// of every blank, the cursor's place and visibility.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/screen.h"
#include "tests/support/vterm_screen.h"

namespace vok {

// The character a terminal shows for a code page 437 byte.
using GlyphOf = std::function<char32_t(std::uint8_t)>;

// How a terminal shows the console's colours.
enum class Look {
  Colours,  // both DOS colours of every cell
  Mono,     // none: the terminal's own colours, bold for the bright foregrounds
};

// Whether terminal cell `c` shows the console's character `ch` in `colour`,
// each byte shown as `glyph_of` says (by default as its PC glyph), in the
// colours as `look` says. A blank (byte 0, the space, 255) shows only its
// background, as an empty cell or either blank glyph.
bool shows_cell(const vt::Cell& c, std::uint8_t ch, std::uint8_t colour, const GlyphOf& glyph_of = {},
                Look look = Look::Colours);

// What `term` shows otherwise than `s`, a line each, at most `most` lines;
// empty when it shows `s`. Each byte shows as `glyph_of` says, by default as
// its PC glyph, in the colours as `look` says.
std::vector<std::string> screen_differences(const ScreenState& s, const vt::Screen& term, std::size_t most = 5,
                                            const GlyphOf& glyph_of = {}, Look look = Look::Colours);

}  // namespace vok
