#include "screens/coder.h"
#include "screens/screens.h"

const ScreenImage CODERDATA = screens::kCoderImage;
