#include "screens/screens.h"
#include "screens/txt.h"

const ScreenImage TXTDATA = screens::kTxtImage;
