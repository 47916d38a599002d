// The intro's screen image, 80 x 25 cells of (character, colour). The other
// images are composed where they are used: the details screen with the table
// of positions, each position's form image in its own header.
#pragma once

#include "console/screen.h"

namespace vok {

extern const ScreenImage OPENDATA;  // intro: slogan, logo, title, credits

}  // namespace vok
