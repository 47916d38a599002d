// What the terminal can do, read once at start from its terminfo entry
// through the system's library. The renderer and the key decoder decide from
// this struct alone, so tests build one directly instead of naming terminals.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cursor_moves.h"
#include "key_table.h"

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

  // What the device sends and reads. The defaults are the ECMA-48 sequences
  // of today's terminals, which output that is no terminal gets.
  std::string sgr0 = "\x1b[0m";          // exit_attribute_mode
  std::string clear = "\x1b[H\x1b[2J";  // clear_screen, the cursor home
  std::string civis = "\x1b[?25l";       // cursor_invisible
  std::string cnorm = "\x1b[?25h";       // cursor_normal
  // enter_bold_mode, for the bright foregrounds of a terminal of fewer than
  // 16 colours; empty: they look like the others.
  std::string bold = "\x1b[1m";
  Moves moves;
  // The entry's key sequences (kcuu1, khome, kf1 ...), beside the decoder's
  // own forms.
  std::vector<EntryKey> keys;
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

// The capabilities of the program's screen, standard output `fd`: read from
// the entry that TERM names when it is a terminal; the defaults when it is a
// pipe or a file (scripted runs), which keep the ECMA-48 sequences.
CapabilityReading capabilities_of_output(int fd);
