#include "musician.h"
#include "screens.h"

const ScreenImage MUSICDATA = screens::kMusicianImage;
