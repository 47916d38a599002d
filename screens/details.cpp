#include "screens/details.h"
#include "screens/screens.h"

const ScreenImage MAINDATA = screens::kDetailsImage;
