#include "screens/ansi.h"
#include "screens/screens.h"

const ScreenImage ANSIDATA = screens::kAnsiImage;
