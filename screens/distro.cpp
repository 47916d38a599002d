/*
 * Defines DISTRODATA from the distribution site image, painted entirely during compilation.
 */
#include "screens/distro.h"
#include "screens/screens.h"

namespace vok {

const ScreenImage DISTRODATA = screens::kDistroImage;

}  // namespace vok
