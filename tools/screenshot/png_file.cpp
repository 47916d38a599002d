#include "tools/screenshot/png_file.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace vok {

void write_png(const std::filesystem::path& path, const Picture& picture) {
  // libpng's simplified interface: no setjmp, and with 16 palette entries it
  // packs the pixels four bits each.
  png_color palette[kVgaColours.size()];
  for (std::size_t i = 0; i < kVgaColours.size(); ++i)
    palette[i] = {kVgaColours[i].r, kVgaColours[i].g, kVgaColours[i].b};

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = Picture::kWidth;
  image.height = Picture::kHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kVgaColours.size();
  if (!png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), Picture::kWidth, palette)) {
    const std::string why = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot write " + path.string() + ": " + why);
  }
}

}  // namespace vok
