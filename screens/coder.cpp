/*
 * Defines CODERDATA, the object the coder row of the positions table refers to, from the image
 * composed at compile time.
 */
#include "screens/coder.h"
#include "screens/screens.h"

namespace vok {

const ScreenImage CODERDATA = screens::kCoderImage;

}  // namespace vok
