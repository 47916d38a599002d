/*
 * Defines MUSICDATA from the musician form, already composed with its history panel.
 */
#include "screens/musician.h"
#include "screens/screens.h"

namespace vok {

const ScreenImage MUSICDATA = screens::kMusicianImage;

}  // namespace vok
