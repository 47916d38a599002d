// UTF-8, the encoding of today's terminals: code page 437's glyphs as the
// Unicode characters they are, and typed UTF-8 read back to their bytes.
#include "console/cp437.h"
#include "terminal/charset/encoding.h"

namespace vok {

namespace {

// Bytes in a UTF-8 sequence led by `lead`; 0 when it cannot lead one.
std::size_t sequence_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

class Utf8Encoding : public Encoding {
 public:
  Glyph glyph(std::uint8_t ch) const override { return {cp437::glyph_utf8(ch)}; }

  TypedCharacter read_character(std::string_view s) const override {
    const std::size_t n = sequence_length(static_cast<unsigned char>(s[0]));
    if (n == 0) return {1, std::nullopt};
    for (std::size_t i = 1; i < n; ++i) {
      if (i >= s.size()) return {};
      if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return {i, std::nullopt};
    }
    std::size_t at = 0;
    const char32_t cp = cp437::next_utf8(s.substr(0, n), at);
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;  // shorter forms are overlong
    return {n, cp >= least ? cp437::from_unicode(cp) : std::nullopt};
  }
};

}  // namespace

std::unique_ptr<Encoding> make_utf8_encoding() { return std::make_unique<Utf8Encoding>(); }

const Encoding& utf8_encoding() {
  static const Utf8Encoding utf8;
  return utf8;
}

}  // namespace vok
