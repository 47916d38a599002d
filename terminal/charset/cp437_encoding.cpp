// Code page 437 itself, as BBS terminals (SyncTERM, ANSI.SYS and its kin)
// speak it: each byte goes out and comes in as it is.
#include <array>

#include "terminal/charset/encoding.h"
#include "terminal/charset/fallback_glyphs.h"

namespace vok {

namespace {

class Cp437Encoding : public Encoding {
 public:
  Cp437Encoding() {
    for (unsigned b = 0; b < 256; ++b) {
      // The control codes would command the terminal, not show their glyphs.
      const bool control = b < 0x20 || b == 0x7F;
      glyphs_[b] = control ? fallback_glyphs::kNearestAscii[b] : static_cast<char>(b);
    }
  }

  Glyph glyph(std::uint8_t ch) const override { return {std::string_view(&glyphs_[ch], 1)}; }

  TypedCharacter read_character(std::string_view typed) const override {
    return {1, static_cast<std::uint8_t>(typed[0])};
  }

 private:
  std::array<char, 256> glyphs_{};
};

}  // namespace

std::unique_ptr<Encoding> make_cp437_encoding() { return std::make_unique<Cp437Encoding>(); }

}  // namespace vok
