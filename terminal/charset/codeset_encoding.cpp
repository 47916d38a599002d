// A locale's codeset other than UTF-8, through iconv. Each glyph is drawn the
// best way the terminal can: as the codeset's own character, then in the
// terminal's line-drawing set, then as the nearest ASCII; one cell stays one
// byte, so that the layout holds in any codeset.
#include <iconv.h>

#include <array>
#include <bitset>
#include <cerrno>

#include "console/cp437.h"
#include "terminal/charset/encoding.h"
#include "terminal/charset/fallback_glyphs.h"

namespace vok {

namespace {

bool printable(unsigned char b) { return b >= 0x20 && b != 0x7F; }

// One iconv conversion; a codeset iconv does not know converts nothing.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from) : cd_(::iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (known()) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool known() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  struct Result {
    std::size_t taken = 0;  // input bytes converted
    std::string out;
    int error = 0;          // errno of a conversion that stopped early
  };
  // Converts `in` into at most `room` bytes, from the initial shift state.
  Result convert(std::string_view in, std::size_t room) const {
    Result r;
    if (!known()) return {0, {}, EILSEQ};
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string buffer(room, '\0');
    char* in_at = const_cast<char*>(in.data());
    std::size_t in_left = in.size();
    char* out_at = buffer.data();
    std::size_t out_left = room;
    if (::iconv(cd_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) r.error = errno;
    r.taken = in.size() - in_left;
    r.out = buffer.substr(0, room - out_left);
    return r;
  }

 private:
  iconv_t cd_;
};

std::string utf32le(char32_t cp) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((cp >> (8 * i)) & 0xFF);
  return s;
}

char32_t from_utf32le(std::string_view s) {
  char32_t cp = 0;
  for (int i = 3; i >= 0; --i) cp = (cp << 8) | static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
  return cp;
}

// No character of any codeset takes more bytes than this.
constexpr std::size_t kLongestCharacter = 8;

class CodesetEncoding : public Encoding {
 public:
  CodesetEncoding(const std::string& codeset, const Capabilities& caps) : reader_("UTF-32LE", codeset) {
    const Converter writer(codeset, "UTF-32LE");
    // The terminal byte for each VT100 line-drawing character the entry has.
    std::array<char, 128> line_drawing{};
    if (!caps.smacs.empty() && !caps.rmacs.empty())
      for (std::size_t i = 0; i + 1 < caps.acsc.size(); i += 2) {
        const auto vt100 = static_cast<unsigned char>(caps.acsc[i]);
        const auto sent = static_cast<unsigned char>(caps.acsc[i + 1]);
        if (vt100 < 128 && printable(sent)) line_drawing[vt100] = static_cast<char>(sent);
      }
    for (unsigned b = 0; b < 256; ++b) {
      const auto ch = static_cast<std::uint8_t>(b);
      if (b == 0 || (b >= 0x20 && b < 0x7F)) {
        glyphs_[b] = std::string(1, fallback_glyphs::kNearestAscii[b]);
        continue;
      }
      const Converter::Result own = writer.convert(utf32le(cp437::kGlyphs[b]), kLongestCharacter);
      if (own.error == 0 && own.out.size() == 1 && printable(static_cast<unsigned char>(own.out[0]))) {
        glyphs_[b] = own.out;
      } else if (const auto vt100 = static_cast<unsigned char>(fallback_glyphs::line_drawing_of(ch));
                 vt100 != 0 && line_drawing[vt100] != 0) {
        glyphs_[b] = std::string(1, line_drawing[vt100]);
        in_line_drawing_.set(b);
      } else {
        glyphs_[b] = std::string(1, fallback_glyphs::kNearestAscii[b]);
      }
    }
    if (in_line_drawing_.any()) line_drawing_ = {caps.smacs, caps.rmacs, caps.enacs};
  }

  Glyph glyph(std::uint8_t ch) const override { return {glyphs_[ch], in_line_drawing_[ch]}; }

  const LineDrawingSwitch& line_drawing() const override { return line_drawing_; }

  TypedCharacter read_character(std::string_view typed) const override {
    const std::string_view first = typed.substr(0, kLongestCharacter);
    const Converter::Result r = reader_.convert(first, 4);
    if (r.out.size() == 4) return {r.taken, cp437::from_unicode(from_utf32le(r.out))};
    // A character cut short: the rest of it is still to come.
    if (r.error == EINVAL && first.size() < kLongestCharacter) return {};
    return {1, std::nullopt};
  }

 private:
  Converter reader_;
  std::array<std::string, 256> glyphs_;
  std::bitset<256> in_line_drawing_;
  LineDrawingSwitch line_drawing_;
};

}  // namespace

std::unique_ptr<Encoding> make_codeset_encoding(const std::string& codeset, const Capabilities& caps) {
  return std::make_unique<CodesetEncoding>(codeset, caps);
}

}  // namespace vok
