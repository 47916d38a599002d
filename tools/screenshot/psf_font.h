// A console font of 8 x 16 glyphs arranged in code page 437 order, read from
// a PSF file, the format of the Linux console's fonts.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

namespace vok {

struct Font {
  static constexpr int kWidth = 8;
  static constexpr int kHeight = 16;
  // glyphs[b] draws code page 437 byte b: one byte a row, top row first,
  // the leftmost pixel in the top bit.
  std::array<std::array<std::uint8_t, kHeight>, 256> glyphs{};
};

// Reads a PSF font (version 1 or 2), plain or gzip-compressed. A font that
// maps its glyphs to Unicode gives each byte the glyph of the byte's Unicode
// character, whatever order the font keeps; a font without that table must
// hold at least 256 glyphs in code page 437 order. Byte 0 is drawn blank, as
// a PC shows it. Throws std::runtime_error for a file that is not such a font.
Font load_psf(const std::filesystem::path& path);

// The same for the bytes of an uncompressed PSF file.
Font parse_psf(std::span<const std::uint8_t> psf);

}  // namespace vok
