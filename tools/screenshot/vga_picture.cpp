#include "tools/screenshot/vga_picture.h"

namespace vok {

Picture render(const ScreenImage& image, const Font& font) {
  Picture picture;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::size_t cell = 2 * (static_cast<std::size_t>(row) * kColumns + column);
      const auto& glyph = font.glyphs[image[cell]];
      const std::uint8_t colour = image[cell + 1];
      const std::uint8_t fg = colour & 0x0F, bg = (colour >> 4) & 0x07;
      for (int y = 0; y < Font::kHeight; ++y) {
        std::uint8_t* line = &picture.pixels[static_cast<std::size_t>(row * Font::kHeight + y) * Picture::kWidth +
                                             column * Font::kWidth];
        for (int x = 0; x < Font::kWidth; ++x) line[x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
      }
    }
  }
  return picture;
}

}  // namespace vok
