/*
 * Defines MAINDATA from the details image, which is already composed at compile time.
 */
#include "screens/details.h"
#include "screens/screens.h"

namespace vok {

const ScreenImage MAINDATA = screens::kDetailsImage;

}  // namespace vok
