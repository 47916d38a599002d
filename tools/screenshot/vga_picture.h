// A screen image drawn the way a PC's VGA text mode shows it: every cell an
// 8 x 16 glyph, in the 16 colours of the VGA palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/screen.h"
#include "console/vga_colours.h"
#include "tools/screenshot/psf_font.h"

namespace vok {

struct Picture {
  static constexpr int kWidth = kColumns * Font::kWidth;   // 640
  static constexpr int kHeight = kRows * Font::kHeight;    // 400
  // The colour number of every pixel, row by row from the top left.
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidth * kHeight);

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * kWidth + x]; }
};

// The top bit of a colour byte would make the cell blink on a PC; the
// program never sets it, and a still picture shows the cell as it stands.
Picture render(const ScreenImage& image, const Font& font);

}  // namespace vok
