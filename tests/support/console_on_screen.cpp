#include "console_on_screen.h"

#include <sstream>

#include "cp437.h"

std::string misshown(const vt::Screen& term, const ScreenState& s, int most) {
  std::ostringstream out;
  int wrong = 0;
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) {
      const vt::Cell c = term.cell(x, y);
      const std::uint8_t ch = s.ch(x, y);
      const char32_t glyph = ch == 0 ? U' ' : cp437::kGlyphs[ch];
      const int fg = s.colour(x, y) & 15;
      const int bg = (s.colour(x, y) >> 4) & 7;
      if (c.ch == glyph && c.fg == vt::vga(fg) && c.bg == vt::vga(bg)) continue;
      if (++wrong <= most)
        out << "cell (" << x << "," << y << ") shows U+" << std::hex << static_cast<std::uint32_t>(c.ch)
            << " in DOS colours " << std::dec << vt::dos_colour(c.fg) << " on " << vt::dos_colour(c.bg)
            << ", the console has byte " << int(ch) << " in " << fg << " on " << bg << "\n";
    }
  if (wrong > 0) out << wrong << " cells wrong\n";
  if (term.cursor_x() != s.x || term.cursor_y() != s.y)
    out << "the cursor is at (" << term.cursor_x() << "," << term.cursor_y() << "), not (" << s.x << "," << s.y
        << ")\n";
  if (term.cursor_visible() != (s.cursor == CursorShape::Normal))
    out << "the cursor is " << (term.cursor_visible() ? "shown" : "hidden") << "\n";
  return out.str();
}
