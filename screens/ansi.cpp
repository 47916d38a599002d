/*
 * Defines ANSIDATA, the object the ansi row of the positions table refers to, from kAnsiImage.
 */
#include "screens/ansi.h"
#include "screens/screens.h"

namespace vok {

const ScreenImage ANSIDATA = screens::kAnsiImage;

}  // namespace vok
