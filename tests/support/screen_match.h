// Whether an emulated terminal shows a console screen exactly: every glyph,
// both DOS colours of every cell (the blink bit is not shown), the cursor's
// place and visibility.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screen.h"
#include "vterm_screen.h"

// The character a terminal shows for a code page 437 byte.
using GlyphOf = std::function<char32_t(std::uint8_t)>;

// What `term` shows otherwise than `s`, a line each, at most `most` lines;
// empty when it shows `s`. Each byte shows as `glyph_of` says, by default as
// its PC glyph.
std::vector<std::string> screen_differences(const ScreenState& s, const vt::Screen& term, std::size_t most = 5,
                                            const GlyphOf& glyph_of = {});
