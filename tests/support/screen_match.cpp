#include "screen_match.h"

#include <cstdio>

#include "cp437.h"

namespace {

std::string place(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

std::string code_point(char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
  return hex;
}

}  // namespace

std::vector<std::string> screen_differences(const ScreenState& s, const vt::Screen& term, std::size_t most,
                                            const GlyphOf& glyph_of) {
  std::vector<std::string> out;
  for (int y = 1; y <= kRows && out.size() < most; ++y)
    for (int x = 1; x <= kColumns && out.size() < most; ++x) {
      const vt::Cell c = term.cell(x, y);
      const std::uint8_t ch = s.ch(x, y);
      const char32_t glyph = glyph_of ? glyph_of(ch) : cp437::shown(ch);
      const int fg = s.colour(x, y) & 0x0F;
      const int bg = (s.colour(x, y) >> 4) & 0x07;
      if (c.ch == glyph && c.fg == vt::vga(fg) && c.bg == vt::vga(bg)) continue;
      out.push_back("cell " + place(x, y) + " shows " + code_point(c.ch) + " in DOS colours " +
                    std::to_string(vt::dos_colour(c.fg)) + " on " + std::to_string(vt::dos_colour(c.bg)) +
                    ", the console has byte " + std::to_string(ch) + " in " + std::to_string(fg) + " on " +
                    std::to_string(bg));
    }
  if (out.size() < most && (term.cursor_x() != s.x || term.cursor_y() != s.y))
    out.push_back("the cursor is at " + place(term.cursor_x(), term.cursor_y()) + ", not " + place(s.x, s.y));
  if (out.size() < most && term.cursor_visible() != (s.cursor == CursorShape::Normal))
    out.push_back(term.cursor_visible() ? "the cursor is shown, not hidden" : "the cursor is hidden, not shown");
  return out;
}
