// A picture as a PNG file with a 16-colour palette.
#pragma once

#include <filesystem>

#include "tools/screenshot/vga_picture.h"

namespace vok {

// Writes `picture` to `path`. The bytes depend on the picture alone: no time
// stamp and no text go into the file, so the same screen always gives the
// same file. Throws std::runtime_error when the file cannot be written.
void write_png(const std::filesystem::path& path, const Picture& picture);

}  // namespace vok
