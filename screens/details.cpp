#include "details.h"
#include "screens.h"

const ScreenImage MAINDATA = screens::kDetailsImage;
