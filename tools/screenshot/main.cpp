// vok-screenshot FONT IMAGE OUT.png
// Draws one of the program's built-in screen images (OPENDATA, MAINDATA and
// each position's form) with an 8 x 16 console font to a PNG file, for the
// README's pictures.
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "positions/positions.h"
#include "tools/screenshot/png_file.h"
#include "tools/screenshot/psf_font.h"
#include "tools/screenshot/vga_picture.h"

int main(int argc, char** argv) {
  using namespace vok;  // main alone stands outside the program's namespace
  if (argc != 4) {
    std::cerr << "usage: vok-screenshot FONT.psf[.gz] IMAGE OUT.png\n  IMAGE:";
    for (const NamedImage& n : kScreenImages) std::cerr << ' ' << n.name;
    std::cerr << '\n';
    return 2;
  }
  const ScreenImage* image = nullptr;
  for (const NamedImage& n : kScreenImages)
    if (n.name == argv[2]) image = n.image;
  if (image == nullptr) {
    std::cerr << "vok-screenshot: no screen image named " << argv[2] << '\n';
    return 2;
  }
  try {
    write_png(argv[3], render(*image, load_psf(argv[1])));
  } catch (const std::runtime_error& e) {
    std::cerr << "vok-screenshot: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
