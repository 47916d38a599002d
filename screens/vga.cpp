/*
 * Gives VGADATA, extern through screens.h, the image vga.h composes at compile time.
 */
#include "screens/screens.h"
#include "screens/vga.h"

namespace vok {

const ScreenImage VGADATA = screens::kVgaImage;

}  // namespace vok
