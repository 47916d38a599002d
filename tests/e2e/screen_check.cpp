/*
 * Compares a terminal's screen with a wanted one and words the differences, either once or again
 * and again while a session reads the program's output. Both forms of waiting for a whole screen
 * end in the same comparison, so a time-out is explained by the very check that was waited on.
 */
#include "tests/e2e/screen_check.h"

#include <sstream>

#include "console/cp437.h"
#include "tests/support/screen_match.h"

namespace vok {

namespace {

constexpr int kMostReported = 12;

std::string utf8(char32_t c) {
  std::string out;
  cp437::append_utf8(out, c);
  return out;
}

std::string describe(const vt::Cell& c) {
  std::ostringstream out;
  out << '\'' << utf8(c.ch) << "' " << vt::dos_colour(c.fg) << " on " << vt::dos_colour(c.bg)
      << (c.bold ? " bold" : "");
  return out.str();
}

}  // namespace

ScreenState image_screen(const ScreenImage& image, int x, int y) {
  ScreenState s;
  s.cells = image;
  s.x = x;
  s.y = y;
  s.cursor = CursorShape::Normal;
  return s;
}

// Text that reaches the right edge is cut there, not wrapped. Each cell takes two bytes, character
// then colour, and the wanted cursor does not move. `y` is not checked, so it must be a row of the
// screen.
void put(ScreenState& s, int x, int y, std::string_view bytes, std::uint8_t colour) {
  for (char c : bytes) {
    if (x > kColumns) break;
    s.cells[ScreenState::offset(x, y)] = static_cast<std::uint8_t>(c);
    s.cells[ScreenState::offset(x, y) + 1] = colour;
    ++x;
  }
}

::testing::AssertionResult shows(const vt::Screen& screen, const ScreenState& want, bool check_cursor,
                                 const GlyphOf& glyph_of, Look look, int rows) {
  std::ostringstream diff;
  int wrong = 0;
  auto report = [&](int x, int y, const vt::Cell& got, const std::string& expected) {
    // Every difference is counted but only the first twelve are written: 15 wrong cells give
    // twelve lines and "and 3 more".
    if (++wrong <= kMostReported)
      diff << "\n  (" << x << "," << y << ") shows " << describe(got) << ", not " << expected;
  };
  // A row count from the caller leaves the rows below it unread: with 24, a multiplexer's status
  // line on row 25 cannot fail the comparison.
  for (int y = 1; y <= (rows != 0 ? rows : screen.rows()); ++y)
    for (int x = 1; x <= screen.columns(); ++x) {
      const vt::Cell got = screen.cell(x, y);
      if (x > kColumns || y > kRows) {
        if (got.ch != U' ' || got.fg != vt::kDefaultForeground || got.bg != vt::kDefaultBackground)
          report(x, y, got, "a blank in the terminal's colours");
        continue;
      }
      const std::uint8_t colour = want.colour(x, y);
      if (shows_cell(got, want.ch(x, y), colour, glyph_of, look)) continue;
      const char32_t glyph = glyph_of ? glyph_of(want.ch(x, y)) : cp437::shown(want.ch(x, y));
      // This cell only words the failure; shows_cell has already judged. Colour 0x1F splits into
      // foreground 15 and background 1, and the mask 0x07 leaves the top bit out of the
      // background.
      vt::Cell cell{glyph, vt::vga(colour & 0x0F), vt::vga((colour >> 4) & 0x07)};
      // Without colours only the bright bit is left to see: 0x0F is described as bold, 0x07 as
      // plain.
      if (look == Look::Mono) cell = {glyph, vt::kDefaultForeground, vt::kDefaultBackground, (colour & 0x08) != 0};
      report(x, y, got, describe(cell));
    }
  if (wrong > kMostReported) diff << "\n  and " << (wrong - kMostReported) << " more";
  if (check_cursor) {
    const bool visible = want.cursor == CursorShape::Normal;
    if (screen.cursor_visible() != visible)
      diff << "\n  the cursor is " << (screen.cursor_visible() ? "shown" : "hidden");
    // The position is compared even when the cursor should be hidden.
    if (screen.cursor_x() != want.x || screen.cursor_y() != want.y)
      diff << "\n  the cursor is at (" << screen.cursor_x() << "," << screen.cursor_y() << "), not (" << want.x
           << "," << want.y << ")";
  }
  const std::string text = diff.str();
  if (text.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the screen differs:" << text;
}

::testing::AssertionResult comes_to_show(KeysAndScreen& pty, const ScreenState& want) {
  // The return type is spelled out because a lambda would otherwise return a copy of the screen,
  // not a reference to it.
  return comes_to_show(pty, want, [&]() -> const vt::Screen& { return pty.screen(); }, {});
}

::testing::AssertionResult comes_to_show(KeysAndScreen& pty, const ScreenState& want, const ScreenOf& screen,
                                         const GlyphOf& glyph_of) {
  const auto check = [&] { return shows(screen(), want, true, glyph_of, pty.look(), pty.program_rows()); };
  if (pty.wait_for([&] { return static_cast<bool>(check()); })) return ::testing::AssertionSuccess();
  // Run once more after the time-out, to give the differences as the screen stands now.
  return check();
}

bool comes_to_read(KeysAndScreen& pty, std::string_view text, const ScreenOf& screen) {
  return pty.wait_for([&] {
    // Rows are searched one by one, so text that runs over from one row to the next is not found.
    for (int y = 1; y <= screen().rows(); ++y)
      if (screen().row_text(y).find(text) != std::string::npos) return true;
    return false;
  });
}

}  // namespace vok
