#include "ansi.h"
#include "screens.h"

const ScreenImage ANSIDATA = screens::kAnsiImage;
