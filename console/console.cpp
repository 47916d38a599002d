#include "console/console.h"

#include <algorithm>
#include <cstring>

namespace vok {

Console::Console(Device& device, std::uint8_t startup_attribute) : device_(device) {
  state_.attribute = startup_attribute & 0x7F;  // blink off
  for (int i = 0; i < kCellBytes; i += 2) {
    state_.cells[i] = ' ';
    state_.cells[i + 1] = state_.attribute;
  }
}

void Console::clrscr() {
  for (int i = 0; i < kCellBytes; i += 2) {
    state_.cells[i] = ' ';
    state_.cells[i + 1] = state_.attribute;
  }
  state_.x = 1;
  state_.y = 1;
}

void Console::_setcursortype(int type) {
  if (type == 0) state_.cursor = CursorShape::Hidden;
  if (type == 2) state_.cursor = CursorShape::Normal;
}

void Console::gotoxy(int x, int y) {
  if (x < 1 || x > kColumns || y < 1 || y > kRows) return;
  state_.x = x;
  state_.y = y;
}

void Console::textcolor(int colour) {
  state_.attribute = static_cast<std::uint8_t>((state_.attribute & 0x70) | (colour & 0x0F));
}

void Console::cprintf(std::string_view text) {
  for (char c : text) put_byte(static_cast<std::uint8_t>(c));
}

void Console::putch(int c) { put_byte(static_cast<std::uint8_t>(c)); }

void Console::put_byte(std::uint8_t b) {
  switch (b) {
    case 7:
      device_.bell();
      break;
    case 8:
      if (state_.x > 1) --state_.x;
      break;
    case 10:
      ++state_.y;
      break;
    case 13:
      state_.x = 1;
      break;
    default: {
      const int at = ScreenState::offset(state_.x, state_.y);
      state_.cells[at] = b;
      state_.cells[at + 1] = state_.attribute;
      ++state_.x;
    }
  }
  if (state_.x > kColumns) {
    state_.x = 1;
    ++state_.y;
  }
  if (state_.y > kRows) {
    scroll_up();
    state_.y = kRows;
  }
}

void Console::scroll_up() {
  constexpr int row = kColumns * 2;
  std::memmove(state_.cells.data(), state_.cells.data() + row, kCellBytes - row);
  for (int i = kCellBytes - row; i < kCellBytes; i += 2) {
    state_.cells[i] = ' ';
    state_.cells[i + 1] = state_.attribute;
  }
}

void Console::clreol() {
  for (int x = state_.x; x <= kColumns; ++x) {
    const int at = ScreenState::offset(x, state_.y);
    state_.cells[at] = ' ';
    state_.cells[at + 1] = state_.attribute;
  }
}

bool Console::valid_rectangle(int left, int top, int right, int bottom) {
  return left >= 1 && top >= 1 && right <= kColumns && bottom <= kRows && left <= right &&
         top <= bottom;
}

int Console::puttext(int left, int top, int right, int bottom, const std::uint8_t* source) {
  if (!valid_rectangle(left, top, right, bottom)) return 0;
  const int width = (right - left + 1) * 2;
  for (int y = top; y <= bottom; ++y, source += width)
    std::memcpy(&state_.cells[ScreenState::offset(left, y)], source, width);
  return 1;
}

int Console::gettext(int left, int top, int right, int bottom, std::uint8_t* dest) {
  if (!valid_rectangle(left, top, right, bottom)) return 0;
  const int width = (right - left + 1) * 2;
  for (int y = top; y <= bottom; ++y, dest += width)
    std::memcpy(dest, &state_.cells[ScreenState::offset(left, y)], width);
  return 1;
}

int Console::getch() {
  device_.present(state_);
  return device_.read_key();
}

bool Console::kbhit() {
  device_.present(state_);
  return device_.key_waiting();
}

void Console::delay(unsigned ms) {
  device_.present(state_);
  device_.wait(ms);
}

}  // namespace vok
