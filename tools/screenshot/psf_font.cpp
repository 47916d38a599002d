#include "tools/screenshot/psf_font.h"

#include <zlib.h>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"

namespace vok {

namespace {

struct Layout {
  std::size_t glyphs_at;
  std::size_t count;
  std::size_t bytes_per_glyph;
  unsigned width;
  unsigned height;
  bool has_table;
  bool utf8_table;  // version 2 keeps UTF-8; version 1 keeps 16-bit units
};

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

Layout layout_of(std::span<const std::uint8_t> psf) {
  if (psf.size() >= 4 && psf[0] == 0x36 && psf[1] == 0x04) {
    const std::uint8_t mode = psf[2];
    return {4, (mode & 0x01) ? 512u : 256u, psf[3], 8, psf[3], (mode & 0x06) != 0, false};
  }
  if (psf.size() >= 32 && le32(psf, 0) == 0x864ab572) {
    const std::uint32_t height = le32(psf, 24), width = le32(psf, 28);
    return {le32(psf, 8), le32(psf, 16), le32(psf, 20), width, height, (le32(psf, 12) & 1) != 0, true};
  }
  throw std::runtime_error("not a PSF font");
}

// For each glyph, the code points it draws on its own (not as part of a
// sequence), as code point -> first glyph that draws it.
std::map<char32_t, std::size_t> read_table(std::span<const std::uint8_t> t, const Layout& f) {
  std::map<char32_t, std::size_t> glyph_of;
  std::size_t at = 0;
  for (std::size_t glyph = 0; glyph < f.count && at < t.size(); ++glyph) {
    bool in_sequence = false;
    while (at < t.size()) {
      char32_t cp;
      if (f.utf8_table) {
        if (t[at] == 0xFF) { ++at; break; }
        if (t[at] == 0xFE) { ++at; in_sequence = true; continue; }
        const std::string_view s(reinterpret_cast<const char*>(t.data()), t.size());
        cp = cp437::next_utf8(s, at);
      } else {
        if (at + 1 >= t.size()) { at = t.size(); break; }
        cp = t[at] | t[at + 1] << 8;
        at += 2;
        if (cp == 0xFFFF) break;
        if (cp == 0xFFFE) { in_sequence = true; continue; }
      }
      if (!in_sequence) glyph_of.emplace(cp, glyph);
    }
  }
  return glyph_of;
}

std::string hex(char32_t cp) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) s += kDigits[(cp >> shift) & 15];
  return s;
}

}  // namespace

Font parse_psf(std::span<const std::uint8_t> psf) {
  const Layout f = layout_of(psf);
  if (f.width != Font::kWidth || f.height != Font::kHeight || f.bytes_per_glyph != Font::kHeight)
    throw std::runtime_error("the font's glyphs are " + std::to_string(f.width) + " x " +
                             std::to_string(f.height) + ", not 8 x 16");
  const std::size_t table_at = f.glyphs_at + f.count * f.bytes_per_glyph;
  if (table_at > psf.size()) throw std::runtime_error("the font file is cut short");

  std::array<std::size_t, 256> index{};
  if (f.has_table) {
    const auto glyph_of = read_table(psf.subspan(table_at), f);
    for (unsigned b = 0; b < 256; ++b) {
      const char32_t cp = cp437::shown(static_cast<std::uint8_t>(b));
      const auto found = glyph_of.find(cp);
      if (found == glyph_of.end())
        throw std::runtime_error("the font has no glyph for " + hex(cp) + ", code page 437 byte " +
                                 std::to_string(b));
      index[b] = found->second;
    }
  } else {
    if (f.count < 256) throw std::runtime_error("the font has fewer than 256 glyphs");
    for (unsigned b = 0; b < 256; ++b) index[b] = b == 0 ? ' ' : b;
  }

  Font font;
  for (unsigned b = 0; b < 256; ++b)
    for (int row = 0; row < Font::kHeight; ++row)
      font.glyphs[b][row] = psf[f.glyphs_at + index[b] * f.bytes_per_glyph + row];
  return font;
}

Font load_psf(const std::filesystem::path& path) {
  // gzread reads a plain file as it is, so one path serves both.
  gzFile in = gzopen(path.c_str(), "rb");
  if (in == nullptr) throw std::runtime_error("cannot open " + path.string());
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[16384];
  int n;
  while ((n = gzread(in, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  const bool failed = n < 0;
  gzclose(in);
  if (failed) throw std::runtime_error("cannot read " + path.string());
  try {
    return parse_psf(bytes);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

}  // namespace vok
