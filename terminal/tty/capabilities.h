// What the terminal can do, read once at start from its terminfo entry
// through the system's library. The renderer and the key decoder decide from
// this struct alone, so tests build one directly instead of naming terminals.
// The defaults are the ECMA-48 sequences of today's terminals, which output
// that is no terminal gets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "terminal/output/cursor_moves.h"

namespace vok {

// A key sequence as a terminal's terminfo entry spells it, and the PC scan
// code of its key.
struct EntryKey {
  std::string sequence;
  std::uint8_t scan;
  friend bool operator==(const EntryKey&, const EntryKey&) = default;
};

struct Capabilities {
  // The number of colours SGR 30-37 (90-97) and 40-47 show: the entry's
  // max_colors (8, 16, 256 ...) where its setaf and setab are those codes,
  // 0 otherwise; the colour mode is chosen from it.
  int colours = 16;

  // back_color_erase: erased cells take the current background. Without it an
  // erase leaves the terminal's default background, so blanks must be written.
  bool bce = false;
  // The erase sequences as the entry spells them (empty: the entry has none),
  // expanded and sent through tputs by the renderer's erasing.
  std::string el;   // clr_eol: to the end of the row
  std::string ech;  // erase_chars: n cells, a parameter string (%p1%d)
  std::string ed;   // clr_eos: to the end of the screen

  // The sequences the device sends, as tputs sends them.
  std::string sgr0 = "\x1b[0m";          // exit_attribute_mode
  std::string clear = "\x1b[H\x1b[2J";  // clear_screen, the cursor home
  std::string civis = "\x1b[?25l";       // cursor_invisible
  std::string cnorm = "\x1b[?25h";       // cursor_normal
  // enter_bold_mode, for the bright foregrounds of a terminal of fewer than
  // 16 colours; empty: they look like the others.
  std::string bold = "\x1b[1m";

  // The cursor moves the entry has.
  Moves moves;

  // The line-drawing set, for a terminal whose codeset lacks box drawing.
  // acs_chars: pairs of a VT100 line-drawing character ('q' horizontal line,
  // 'l' upper left corner ...) and what this terminal is sent for it.
  std::string acsc;
  // The switches, as tputs sends them.
  std::string smacs;  // enter_alt_charset_mode
  std::string rmacs;  // exit_alt_charset_mode
  std::string enacs;  // ena_acs: makes the set ready (VT100's G1 designated)

  // The entry's key sequences (kcuu1, khome, kf1 ...), read beside the key
  // decoder's own forms.
  std::vector<EntryKey> keys;
};

// Why a terminal cannot show the form, or the capabilities it has.
struct CapabilityReading {
  std::optional<Capabilities> caps;
  std::string problem;  // set when caps is empty: one line for standard error
};

// Reads the terminfo entry of `term` (null: no TERM) for the terminal on
// `fd`. A terminal that cannot place the cursor (no TERM, an unknown name, a
// hard-copy or `dumb` entry) gets no capabilities and a problem. A code page
// 437 terminal type that the database lacks (Debian has no `syncterm` or
// `ansi-bbs`) is read as `ansi`, the ANSI.SYS those terminals follow.
CapabilityReading read_capabilities(const char* term, int fd);

// The capabilities of the program's screen, standard output `fd`: read from
// the entry that TERM names when it is a terminal; the defaults when it is a
// pipe or a file (scripted runs), which keep the ECMA-48 sequences.
CapabilityReading capabilities_of_output(int fd);

}  // namespace vok
