// The 16 text colours as terminals are told them: the exact VGA colours as
// 24-bit SGR, or the 16 ANSI colours.
#pragma once

#include <string>

#include "console/vga_colours.h"

namespace vok {

enum class ColourMode {
  Ansi16,      // SGR 30-37/90-97 and 40-47
  TrueColour,  // SGR 38;2 and 48;2 with the VGA colours themselves
  Ansi8,       // SGR 30-37 and 40-47, the bright foregrounds in bold
  Mono,        // no colours; the bright foregrounds in bold
};

// True colour when the terminal says it has it (COLORTERM truecolor or
// 24bit; `colorterm` may be null), else as many as its entry has: `colours`
// (16 or more, 8, or fewer).
ColourMode colour_mode_from(const char* colorterm, int colours = 16);

// Whether `mode` shows the bright foregrounds as bold rather than as colours.
bool bright_as_bold(ColourMode mode);

// The ANSI colour number (0-7, red 1, blue 4) of DOS colour `dos` (0-15)
// without its bright bit.
int ansi_number(int dos);

// The SGR parameters that set foreground `fg` (0-15) and/or background `bg`
// (0-7) without the leading CSI or the final 'm', e.g. "91;44". A negative
// colour is left out; in Ansi8 the bright bit is, and Mono has none.
std::string sgr_parameters(ColourMode mode, int fg, int bg);

}  // namespace vok
