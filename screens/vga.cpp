#include "vga.h"
#include "screens.h"

const ScreenImage VGADATA = screens::kVgaImage;
