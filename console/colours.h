// The 16 text colours by the names the DOS console library gave them, and
// the row the forms prompt on: what every screen and form refers to.
#pragma once

#include <cstdint>

namespace vok {

// Foreground numbers for textcolor, 0-15; as a background, times 16.
enum DosColour : std::uint8_t {
  BLACK,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHTGRAY,
  DARKGRAY,
  LIGHTBLUE,
  LIGHTGREEN,
  LIGHTCYAN,
  LIGHTRED,
  LIGHTMAGENTA,
  YELLOW,
  WHITE,
};

// The prompt line: the forms print their prompts here from column 1,
// without clearing the row.
inline constexpr int kPromptRow = 24;

}  // namespace vok
