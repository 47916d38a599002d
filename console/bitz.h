// The keyboard and screen procedures that every form is built from.
#pragma once

#include <cstdint>
#include <span>

#include "console/console.h"
#include "console/screen.h"

namespace vok {

// A text field buffer: byte 0 the input limit L, byte 1 the length n of the
// last read, then the n characters and a zero byte.
using FieldBuffer = std::span<std::uint8_t>;

// Key codes the program acts on. Ordinary keys are their character code;
// extended keys, which arrive as 0 then a scan code, are their scan code.
namespace key {
inline constexpr int Backspace = 8;
inline constexpr int Enter = 13;
inline constexpr int Space = 32;
inline constexpr int Up = 72;     // scan code
inline constexpr int Left = 75;   // scan code
inline constexpr int Down = 80;   // scan code
}  // namespace key

// The line reader: reads one answer into `buffer` at the cursor, echoing it.
void cgets(Console& con, FieldBuffer buffer);

// Reads one answer at (x, y) in `colour`; the colour stays current afterwards.
void input(Console& con, int x, int y, FieldBuffer point, int colour);

// Wipes the screen upward, one row every 20 ms.
void clrup(Console& con);

// Reads one key: an ordinary key gives its character code, an extended key
// its scan code.
int WaitChar(Console& con);

// Rolls `image` down onto the screen, one more row every 20 ms.
void reveal(Console& con, const ScreenImage& image);

// Bounces "-= PReSS Da KeY =-" over the intro until a key is pressed; returns
// the first byte of that key.
int WaitEnter(Console& con);

}  // namespace vok
