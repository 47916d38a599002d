// Terminals' capabilities as their terminfo entries in Debian's ncurses give
// them, for tests and the benchmark to build renderers from without reading
// the machine's database; the capabilities test holds them against it.
#pragma once

#include "terminal/capabilities.h"

namespace vok {

// xterm and the terminals that follow it (VTE, konsole, PuTTY, libvterm):
// erased cells take the current background, and EL, ED and ECH.
inline Capabilities xterm_256color() {
  return {.colours = 256, .bce = true, .el = "\x1b[K", .ech = "\x1b[%p1%dX", .ed = "\x1b[J"};
}

// GNU screen with `defbce on`: EL and ED in the current background, no ECH.
inline Capabilities screen_256color_bce() {
  return {.colours = 256, .bce = true, .el = "\x1b[K", .ech = "", .ed = "\x1b[J"};
}

// GNU screen as it starts: its erases leave the default background.
inline Capabilities screen_256color() {
  return {.colours = 256, .bce = false, .el = "\x1b[K", .ech = "", .ed = "\x1b[J"};
}

}  // namespace vok
