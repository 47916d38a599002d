/*
 * Copies the composed form into TXTDATA, which screens.h's extern makes linkable elsewhere.
 */
#include "screens/screens.h"
#include "screens/txt.h"

namespace vok {

const ScreenImage TXTDATA = screens::kTxtImage;

}  // namespace vok
