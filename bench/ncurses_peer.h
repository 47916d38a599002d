// The same screens drawn through ncurses, the library most terminal programs
// draw with, for comparison: a screen for xterm-256color, every cell put with
// its glyph and colour pair, the cursor placed and shown or hidden, one
// refresh a screen. What ncurses writes goes into a pipe and is counted.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "console/screen.h"

struct screen;

namespace vok {

class NcursesPeer {
 public:
  NcursesPeer();
  ~NcursesPeer();
  NcursesPeer(const NcursesPeer&) = delete;
  NcursesPeer& operator=(const NcursesPeer&) = delete;

  // What ncurses writes to show `state` after the screens before it.
  std::string draw(const ScreenState& state);
  // What it wrote when the screen was set up, before the first draw.
  const std::string& setup_bytes() const { return setup_; }

 private:
  std::string drain();

  int pipe_[2] = {-1, -1};
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  screen* screen_ = nullptr;
  std::string setup_;
};

}  // namespace vok
