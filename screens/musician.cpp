#include "screens/musician.h"
#include "screens/screens.h"

const ScreenImage MUSICDATA = screens::kMusicianImage;
