// The 80 x 25 text console: an in-memory model with the exact behaviour of the
// console operations the program relies on, shown and fed by a Device.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/device.h"
#include "console/screen.h"

namespace vok {

class Console {
 public:
  // `startup_attribute`: the colour found under the cursor at start; only its
  // background is kept for output (the terminal's cells cannot be read back,
  // so the program passes light grey on black).
  explicit Console(Device& device, std::uint8_t startup_attribute = 0x07);

  // --- the console operations, named as the DOS console library names them ---
  void clrscr();
  void _setcursortype(int type);  // 0 hides the cursor, 2 the normal underline
  void gotoxy(int x, int y);      // a place off the screen is ignored
  void textcolor(int colour);     // foreground 0-15; blink off; background kept
  void cprintf(std::string_view text);
  void putch(int c);
  void clreol();
  int puttext(int left, int top, int right, int bottom, const std::uint8_t* source);
  int gettext(int left, int top, int right, int bottom, std::uint8_t* dest);
  int getch();
  bool kbhit();
  void delay(unsigned ms);

  // --- for callers that must flush the screen before writing elsewhere ---
  void show() { device_.present(state_); }

  int wherex() const { return state_.x; }
  int wherey() const { return state_.y; }
  const ScreenState& state() const { return state_; }

 private:
  void put_byte(std::uint8_t b);
  void scroll_up();
  static bool valid_rectangle(int left, int top, int right, int bottom);

  Device& device_;
  ScreenState state_;
};

}  // namespace vok
