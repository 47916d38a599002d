/*
 * Makes a uniform screen and turns screens, colours and byte strings into text that a test can
 * compare or print.
 */
#include "tests/support/screen_text.h"

#include <cstdio>

#include "console/cp437.h"

namespace vok {

ScreenState blank_screen(std::uint8_t colour) {
  ScreenState s;
  // Each cell is two bytes, the character and then its colour, hence the step of 2.
  for (int i = 0; i < kCellBytes; i += 2) {
    s.cells[i] = ' ';
    s.cells[i + 1] = colour;
  }
  return s;
}

std::string row_text(const ScreenState& s, int y, int from, int to) {
  std::string out;
  for (int x = from; x <= to; ++x) out += cp437::glyph_utf8(s.ch(x, y));
  return out;
}

std::string screen_text(const ScreenState& s) {
  std::string out;
  for (int y = 1; y <= kRows; ++y) out += row_text(s, y) + "\n";
  return out;
}

std::string row_colours(const ScreenState& s, int y, int from, int to) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int x = from; x <= to; ++x) out += kHex[s.colour(x, y) & 15];
  return out;
}

std::string printable(std::string_view bytes) {
  std::string out;
  // Unsigned, so that byte 0xC4 becomes \xC4; a negative char would widen to FFFFFFC4.
  for (unsigned char c : bytes) {
    // The backslash is escaped as well, so a literal one cannot pass for an escape.
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace vok
