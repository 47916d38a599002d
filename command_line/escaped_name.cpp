#include "command_line/escaped_name.h"

#include "console/cp437.h"

namespace vok {

namespace {

void append_escaped(std::string& out, std::string_view bytes) {
  constexpr char kHex[] = "0123456789abcdef";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out.append("\\x").append(1, kHex[b >> 4]).append(1, kHex[b & 0xF]);
  }
}

// A sequence is UTF-8 when it is the shortest form of a Unicode scalar value.
bool well_formed(std::string_view bytes, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
  std::string shortest;
  cp437::append_utf8(shortest, cp);
  return shortest == bytes;
}

bool control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

}  // namespace

std::string escaped_name(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t cp = cp437::next_utf8(text, i);
    const std::string_view bytes = text.substr(start, i - start);
    if (!well_formed(bytes, cp) || control(cp)) {
      append_escaped(out, bytes);
    } else if (cp == U'\\') {
      out += "\\\\";
    } else {
      out += bytes;
    }
  }
  return out;
}

}  // namespace vok
