// The screen a run must show, built from the program's own images with what
// the run typed laid over them, and its comparison with the terminal's screen
// cell by cell: character, foreground, background, and the cursor.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>

#include "console/screen.h"
#include "tests/support/keys_and_screen.h"
#include "tests/support/pty_session.h"
#include "tests/support/screen_match.h"
#include "tests/support/screen_text.h"
#include "tests/support/vterm_screen.h"

namespace vok {

// `image` as the whole screen, the cursor shown at `x`, `y`.
ScreenState image_screen(const ScreenImage& image, int x = 1, int y = 1);

// Writes code page 437 `bytes` from (x, y) in `colour` (background * 16 +
// foreground), as the console writes printable bytes.
void put(ScreenState& s, int x, int y, std::string_view bytes, std::uint8_t colour);

// Whether `screen` shows `want` at its top-left with the cursor where `want`
// has it, shown or hidden as `want` says; cells beyond the 80 x 25 are blank
// in the terminal's own colours. The failure names the cells that differ.
// Each byte shows as `glyph_of` says, by default as its PC glyph; `look`:
// how the terminal shows colours; `rows`: how many of its rows show the
// program (0: all).
::testing::AssertionResult shows(const vt::Screen& screen, const ScreenState& want, bool check_cursor = true,
                                 const GlyphOf& glyph_of = {}, Look look = Look::Colours, int rows = 0);

// Reads the program's output until its terminal shows `want` (as its kind of
// terminal shows colours); on time-out,
// the failure tells how the screen differs.
::testing::AssertionResult comes_to_show(KeysAndScreen& pty, const ScreenState& want);

// The terminal's screen as a test reads it: the session's own, or one that
// reads the output in another character set.
using ScreenOf = std::function<const vt::Screen&()>;
// As above, on the screen that `screen` gives, each byte shown as `glyph_of` says.
::testing::AssertionResult comes_to_show(KeysAndScreen& pty, const ScreenState& want, const ScreenOf& screen,
                                         const GlyphOf& glyph_of);
// Reads the program's output until some row of `screen` holds `text`.
bool comes_to_read(KeysAndScreen& pty, std::string_view text, const ScreenOf& screen);

}  // namespace vok
