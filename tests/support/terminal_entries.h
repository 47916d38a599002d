// Terminals' capabilities as their terminfo entries in Debian's ncurses give
// them, for tests and the benchmark to build renderers from without reading
// the machine's database; the capabilities test holds them against it.
#pragma once

#include "terminal/tty/capabilities.h"

namespace vok {

// xterm and the terminals that follow it (VTE, konsole, PuTTY, libvterm):
// erased cells take the current background, and EL, ED and ECH.
inline Capabilities xterm_256color() {
  Capabilities c;
  c.colours = 256;
  c.bce = true;
  c.el = "\x1b[K";
  c.ech = "\x1b[%p1%dX";
  c.ed = "\x1b[J";
  return c;
}

// GNU screen with `defbce on`: EL and ED in the current background, no ECH.
inline Capabilities screen_256color_bce() {
  Capabilities c;
  c.colours = 256;
  c.bce = true;
  c.el = "\x1b[K";
  c.ech = "";
  c.ed = "\x1b[J";
  return c;
}

// GNU screen as it starts: its erases leave the default background.
inline Capabilities screen_256color() {
  Capabilities c;
  c.colours = 256;
  c.bce = false;
  c.el = "\x1b[K";
  c.ech = "";
  c.ed = "\x1b[J";
  return c;
}

}  // namespace vok
