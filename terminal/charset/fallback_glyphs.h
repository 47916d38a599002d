// What a terminal that lacks a code page 437 glyph is sent instead: the
// nearest ASCII character in shape, and for box drawing the VT100
// line-drawing character with the same arms (double lines as single ones,
// which is all that set has).
#pragma once

#include <cstddef>
#include <string_view>

namespace vok {

namespace fallback_glyphs {

// By code page 437 byte; byte 0 shows as a blank.
inline constexpr std::string_view kNearestAscii =
    " oov****#ooo+dd*"   // 0x00   ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    "><|!PS-|^v><L-^v"   // 0x10 ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼
    " !\"#$%&'()*+,-./"  // 0x20 to 0x7E: ASCII itself
    "0123456789:;<=>?"
    "@ABCDEFGHIJKLMNO"
    "PQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmno"
    "pqrstuvwxyz{|}~^"   // 0x7F ⌂
    "CueaaaaceeeiiiAA"   // 0x80 Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    "EaAooouuyOUcLYPf"   // 0x90 É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "aiounNao?--//!<>"   // 0xA0 á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    ".:%|++++++|+++++"   // 0xB0 ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    "++++-++++++++=++"   // 0xC0 └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    "+++++++++++#_[]\""  // 0xD0 ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    "asGnEoutOOOd8oen"   // 0xE0 α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    "=+><||/~o..vn2# ";  // 0xF0 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ (no-break space)

// The box drawing of code page 437, bytes 0xB3 to 0xDA, as VT100
// line-drawing characters: 'q' ─, 'x' │, 'l' ┌, 'k' ┐, 'm' └, 'j' ┘,
// 't' ├, 'u' ┤, 'w' ┬, 'v' ┴, 'n' ┼.
inline constexpr unsigned char kFirstBox = 0xB3;
inline constexpr std::string_view kBoxAsLineDrawing =
    "xuuukkuxkjjjk"      // 0xB3 │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    "mvwtqnttmlvwtqnv"   // 0xC0 └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    "vwwmmllnnjl";       // 0xD0 ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌

constexpr bool all_printable_ascii(std::string_view s) {
  for (const char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}
constexpr bool ascii_is_itself(std::string_view s) {
  for (int c = 0x20; c < 0x7F; ++c)
    if (s[static_cast<std::size_t>(c)] != c) return false;
  return true;
}
static_assert(kNearestAscii.size() == 256 && all_printable_ascii(kNearestAscii) && ascii_is_itself(kNearestAscii));
static_assert(kBoxAsLineDrawing.size() == 0xDA - kFirstBox + 1);

// The line-drawing character of box-drawing byte `ch`, or 0 for any other byte.
constexpr char line_drawing_of(unsigned char ch) {
  return ch >= kFirstBox && ch - kFirstBox < static_cast<int>(kBoxAsLineDrawing.size())
             ? kBoxAsLineDrawing[ch - kFirstBox]
             : '\0';
}

}  // namespace fallback_glyphs

}  // namespace vok
