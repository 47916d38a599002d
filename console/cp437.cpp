#include "console/cp437.h"

namespace vok {

namespace cp437 {

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {
struct GlyphTable {
  std::array<std::string, 256> utf8;
  GlyphTable() {
    for (unsigned b = 0; b < 256; ++b) append_utf8(utf8[b], shown(static_cast<std::uint8_t>(b)));
  }
};
}  // namespace

std::string_view glyph_utf8(std::uint8_t b) {
  static const GlyphTable table;
  return table.utf8[b];
}

}  // namespace cp437

}  // namespace vok
