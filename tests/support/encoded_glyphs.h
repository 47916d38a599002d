// What a terminal emulator shows for the program's output in an encoding
// other than UTF-8: the output turned into UTF-8 by iconv for libvterm, which
// reads UTF-8, and the character each code page 437 byte must then show.
#pragma once

#include <string>
#include <string_view>

#include "terminal/charset/encoding.h"
#include "tests/support/screen_match.h"

namespace vok {

// `bytes` in `codeset` (one byte a character, as the program's single-byte
// encodings are) as UTF-8; escape sequences pass through as they are.
std::string to_utf8(std::string_view bytes, const std::string& codeset);

// UTF-8 text as the bytes a terminal in `codeset` sends for it.
std::string from_utf8(std::string_view utf8, const std::string& codeset);

// What a VT100 shows for line-drawing character `c` ('q' ─, 'l' ┌ ...).
char32_t line_drawing_glyph(char c);

// The character a terminal in `codeset` shows for each byte that `encoding`
// sends: its glyph read back from the codeset, or from the line-drawing set.
GlyphOf shown_by(const Encoding& encoding, const std::string& codeset);

// What a code page 437 terminal (a board's caller) shows for each byte the
// program's code page 437 encoding sends.
const GlyphOf& cp437_glyphs();

}  // namespace vok
