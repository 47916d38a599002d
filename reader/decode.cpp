#include "reader/decode.h"

#include <cstdio>

#include "console/cp437.h"

namespace vok {

namespace {

void append_json_char(std::string& out, char32_t cp) {
  if (cp == U'"') {
    out += "\\\"";
  } else if (cp == U'\\') {
    out += "\\\\";
  } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
    // The control characters, DEL and C1 included: a JSON reader gets them
    // back as they are, a terminal showing the JSON gets no command.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(cp));
    out += escape;
  } else {
    cp437::append_utf8(out, cp);
  }
}

}  // namespace

std::string glyphs(std::string_view cp437) {
  std::string out;
  for (const char c : cp437) out += cp437::glyph_utf8(static_cast<std::uint8_t>(c));
  return out;
}

std::string with_line_ends(std::string_view cp437) {
  std::string out;
  for (std::size_t at = 0; at < cp437.size();) {
    const std::size_t end = cp437.find("\r\n", at);
    out += glyphs(cp437.substr(at, end - at));
    if (end == std::string_view::npos) break;
    out += '\n';
    at = end + 2;
  }
  return out;
}

std::string json_string_cp437(std::string_view cp437) {
  std::string out = "\"";
  for (const char c : cp437) {
    const auto b = static_cast<std::uint8_t>(c);
    append_json_char(out, b < 0x20 ? char32_t{b} : cp437::kGlyphs[b]);
  }
  return out + '"';
}

std::string json_string_utf8(std::string_view utf8) {
  std::string out = "\"";
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = cp437::next_utf8(utf8, i);
    // Surrogates and code points past Unicode have no UTF-8 form.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    append_json_char(out, cp);
  }
  return out + '"';
}

}  // namespace vok
