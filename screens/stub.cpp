#include "screens.h"

// Blank stand-ins until the images are drawn.
const ScreenImage OPENDATA{};
const ScreenImage MAINDATA{};
const ScreenImage CODERDATA{};
const ScreenImage MUSICDATA{};
const ScreenImage ANSIDATA{};
const ScreenImage VGADATA{};
const ScreenImage DISTRODATA{};
const ScreenImage TXTDATA{};
