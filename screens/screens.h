// The eight built-in screen images, 80 x 25 cells of (character, colour).
#pragma once

#include "console/screen.h"

namespace vok {

extern const ScreenImage OPENDATA;    // intro: slogan, logo, title, credits
extern const ScreenImage MAINDATA;    // personal details and choice of positions
extern const ScreenImage CODERDATA;   // coder form
extern const ScreenImage MUSICDATA;   // musician form
extern const ScreenImage ANSIDATA;    // ANSI artist form
extern const ScreenImage VGADATA;     // VGA artist form
extern const ScreenImage DISTRODATA;  // distribution site form
extern const ScreenImage TXTDATA;     // text file writer form

}  // namespace vok
