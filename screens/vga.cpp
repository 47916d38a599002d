#include "screens/screens.h"
#include "screens/vga.h"

const ScreenImage VGADATA = screens::kVgaImage;
