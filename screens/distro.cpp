#include "distro.h"
#include "screens.h"

const ScreenImage DISTRODATA = screens::kDistroImage;
