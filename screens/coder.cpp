#include "coder.h"
#include "screens.h"

const ScreenImage CODERDATA = screens::kCoderImage;
