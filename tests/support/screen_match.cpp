/*
 * Checks an emulated terminal against a console screen and words what differs for a test's failure
 * message. One function judges a single cell; the other runs it over the grid row by row, then
 * compares the cursor's place and visibility. Lines gather in one list whose size ends the search
 * at the limit.
 */
#include "tests/support/screen_match.h"

#include <cstdio>

#include "console/cp437.h"

namespace vok {

namespace {

std::string place(int x, int y) {
  return std::string("(").append(std::to_string(x)).append(",").append(std::to_string(y)).append(")");
}

std::string code_point(char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
  return hex;
}

}  // namespace

bool shows_cell(const vt::Cell& c, std::uint8_t ch, std::uint8_t colour, const GlyphOf& glyph_of, Look look) {
  const bool mono = look == Look::Mono;
  // The mask drops the blink bit: colours 0x1E and 0x9E both need background 1. Tested before the
  // blank case, so a blank with the wrong background fails too.
  if (c.bg != (mono ? vt::kDefaultBackground : vt::vga((colour >> 4) & 0x07))) return false;
  const char32_t glyph = glyph_of ? glyph_of(ch) : cp437::shown(ch);
  // A blank shows no foreground, and a terminal may show any blank for it.
  if (cp437::shows_blank(ch)) return c.ch == U' ' || c.ch == glyph || c.ch == cp437::kGlyphs[0xFF];
  // Bold must agree both ways: colour 0x0F needs it, 0x07 must not have it.
  if (mono) return c.ch == glyph && c.fg == vt::kDefaultForeground && c.bold == ((colour & 0x08) != 0);
  return c.ch == glyph && c.fg == vt::vga(colour & 0x0F);
}

std::vector<std::string> screen_differences(const ScreenState& s, const vt::Screen& term, std::size_t most,
                                            const GlyphOf& glyph_of, Look look) {
  std::vector<std::string> out;
  for (int y = 1; y <= kRows && out.size() < most; ++y)
    for (int x = 1; x <= kColumns && out.size() < most; ++x) {
      const vt::Cell c = term.cell(x, y);
      const std::uint8_t ch = s.ch(x, y);
      if (shows_cell(c, ch, s.colour(x, y), glyph_of, look)) continue;
      const int fg = s.colour(x, y) & 0x0F;
      const int bg = (s.colour(x, y) >> 4) & 0x07;
      // A terminal colour outside the DOS sixteen, such as a default one, is reported as -1.
      out.push_back("cell " + place(x, y) + " shows " + code_point(c.ch) + " in DOS colours " +
                    std::to_string(vt::dos_colour(c.fg)) + " on " + std::to_string(vt::dos_colour(c.bg)) +
                    ", the console has byte " + std::to_string(ch) + " in " + std::to_string(fg) + " on " +
                    std::to_string(bg) + (c.bold ? ", bold" : ""));
    }
  // The cursor shares the cells' limit, so enough wrong cells leave its mismatch unreported.
  if (out.size() < most && (term.cursor_x() != s.x || term.cursor_y() != s.y))
    out.push_back("the cursor is at " + place(term.cursor_x(), term.cursor_y()) + ", not " + place(s.x, s.y));
  if (out.size() < most && term.cursor_visible() != (s.cursor == CursorShape::Normal))
    out.push_back(term.cursor_visible() ? "the cursor is shown, not hidden" : "the cursor is hidden, not shown");
  return out;
}

}  // namespace vok
