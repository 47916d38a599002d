// Code page 437 text of an application file as UTF-8, for people and for JSON.
#pragma once

#include <string>
#include <string_view>

namespace vok {

// Every byte as the glyph a PC screen shows for it, control codes included,
// so that a typed Tab or Escape can neither move nor command a terminal.
std::string glyphs(std::string_view cp437);

// As `glyphs`, but a CR LF is a line end.
std::string with_line_ends(std::string_view cp437);

// A JSON string literal of code page 437 text: bytes 1 to 31 stay the control
// characters they are (escaped as \u00XX), the rest are decoded.
std::string json_string_cp437(std::string_view cp437);

// A JSON string literal of text taken to be UTF-8 (a file name); malformed
// bytes become U+FFFD.
std::string json_string_utf8(std::string_view utf8);

}  // namespace vok
