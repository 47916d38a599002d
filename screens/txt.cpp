#include "txt.h"
#include "screens.h"

const ScreenImage TXTDATA = screens::kTxtImage;
