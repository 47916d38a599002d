// What the terminal can do, read once at start from its terminfo entry
// through the system's library. The renderer and the key decoder decide from
// this struct alone, so tests build one directly instead of naming terminals.
#pragma once

#include <optional>
#include <string>

namespace vok {

struct Capabilities {
  // max_colors: 8, 16, 256 ...; the colour mode is chosen from it.
  int colours = 16;
  // back_color_erase: erased cells take the current background. Without it an
  // erase leaves the terminal's default background, so blanks must be written.
  bool bce = false;
  // The erase sequences as the entry spells them (empty: the entry has none).
  std::string el;   // clr_eol: to the end of the row
  std::string ech;  // erase_chars: n cells, a parameter string (%p1%d)
  std::string ed;   // clr_eos: to the end of the screen

  // The line-drawing set, for a terminal whose codeset lacks box drawing.
  // acs_chars: pairs of a VT100 line-drawing character ('q' horizontal line,
  // 'l' upper left corner ...) and what this terminal is sent for it.
  std::string acsc;
  std::string smacs;  // enter_alt_charset_mode
  std::string rmacs;  // exit_alt_charset_mode
  std::string enacs;  // ena_acs: makes the set ready (VT100's G1 designated)
};

// Why a terminal cannot show the form, or the capabilities it has.
struct CapabilityReading {
  std::optional<Capabilities> caps;
  std::string problem;  // set when caps is empty: one line for standard error
};

// Reads the terminfo entry of `term` (null: no TERM) for the terminal on
// `fd`. A terminal that cannot place the cursor (no TERM, an unknown name, a
// hard-copy or `dumb` entry) gets no capabilities and a problem.
CapabilityReading read_capabilities(const char* term, int fd);

}  // namespace vok
