// A terminal emulator in memory (libvterm) for tests: bytes in, the screen as
// a person would see it out, character, colours and cursor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace vok {

namespace vt {

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Cell {
  char32_t ch;  // a blank for an empty cell
  Rgb fg;
  Rgb bg;
  bool bold = false;
};

// The colours a cell has when none was sent, chosen to be no DOS colour.
inline constexpr Rgb kDefaultForeground{0x12, 0x34, 0x56};
inline constexpr Rgb kDefaultBackground{0x65, 0x43, 0x21};

// The DOS colour (0-15) that a VGA screen shows as `c`; -1 for any other.
int dos_colour(Rgb c);
// How a VGA screen shows DOS colour `dos` (0-15).
Rgb vga(int dos);

// The emulator's palette is the VGA one, each ANSI colour set to the VGA
// colour of the same name, so that both 16-colour and 24-bit output can be
// read back as DOS colours.
class Screen {
 public:
  // How erased cells look: in the current background, as libvterm, xterm and
  // most terminals show them (bce), or in the terminal's default colours, as
  // GNU screen and the terminals whose entries lack bce show them.
  enum class Erase { CurrentBackground, DefaultColours };

  Screen(int columns, int rows, Erase erase = Erase::CurrentBackground);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  void write(std::string_view bytes);
  // Shows bold text in ANSI colours 0-7 in their bright forms, as the Linux
  // console does.
  void show_bold_as_bright();
  void resize(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Column `x`, row `y`, both from 1.
  Cell cell(int x, int y) const;
  // Row `y` as UTF-8, columns `from` to `to` (0: the last).
  std::string row_text(int y, int from = 1, int to = 0) const;
  int cursor_x() const;  // from 1
  int cursor_y() const;
  bool cursor_visible() const { return cursor_visible_; }
  // Whether the current colours are the defaults (an SGR reset was sent).
  bool pen_is_default() const;
  int bells() const { return bells_; }

 private:
  static int on_termprop(int prop, void* value, void* user);
  static int on_bell(void* user);

  VTerm* vt_;
  VTermScreen* screen_;
  VTermState* state_;
  int columns_;
  int rows_;
  Erase erase_;
  bool cursor_visible_ = true;
  int bells_ = 0;
};

}  // namespace vt

}  // namespace vok
