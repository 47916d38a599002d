#include "tests/support/encoded_glyphs.h"

#include <iconv.h>

#include <memory>
#include <stdexcept>

#include "console/cp437.h"

namespace vok {

namespace {

// `bytes` turned from codeset `from` into codeset `to`; `failure` says why
// when some of them have no place in `to`.
std::string recoded(std::string_view bytes, const std::string& from, const std::string& to,
                    const std::string& failure) {
  const iconv_t cd = ::iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error("iconv does not know " + (to == "UTF-8" ? from : to));
  std::string out(bytes.size() * 4 + 4, '\0');
  char* in_at = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* out_at = out.data();
  std::size_t out_left = out.size();
  const std::size_t done = ::iconv(cd, &in_at, &in_left, &out_at, &out_left);
  ::iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error(failure);
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace

std::string to_utf8(std::string_view bytes, const std::string& codeset) {
  return recoded(bytes, codeset, "UTF-8", "not " + codeset + ": " + std::string(bytes));
}

std::string from_utf8(std::string_view utf8, const std::string& codeset) {
  if (codeset == "UTF-8") return std::string(utf8);
  return recoded(utf8, "UTF-8", codeset, "not typable in " + codeset);
}

char32_t line_drawing_glyph(char c) {
  switch (c) {
    case 'q': return U'─';
    case 'x': return U'│';
    case 'l': return U'┌';
    case 'k': return U'┐';
    case 'm': return U'└';
    case 'j': return U'┘';
    case 't': return U'├';
    case 'u': return U'┤';
    case 'w': return U'┬';
    case 'v': return U'┴';
    case 'n': return U'┼';
    default: return static_cast<char32_t>(c);
  }
}

GlyphOf shown_by(const Encoding& encoding, const std::string& codeset) {
  return [&encoding, codeset](std::uint8_t ch) {
    const Glyph g = encoding.glyph(ch);
    if (g.line_drawing) return line_drawing_glyph(g.bytes[0]);
    const std::string utf8 = to_utf8(g.bytes, codeset);
    std::size_t at = 0;
    return cp437::next_utf8(utf8, at);
  };
}

const GlyphOf& cp437_glyphs() {
  static const std::unique_ptr<Encoding> encoding = make_cp437_encoding();
  static const GlyphOf glyphs = shown_by(*encoding, "CP437");
  return glyphs;
}

}  // namespace vok
