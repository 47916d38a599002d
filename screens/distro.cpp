#include "screens/distro.h"
#include "screens/screens.h"

const ScreenImage DISTRODATA = screens::kDistroImage;
