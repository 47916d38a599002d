/*
 * Runs libvterm as a terminal without a display. Written bytes pass through its parser into a
 * state layer, which holds the cursor and pen, and a screen layer, which holds the cells; the
 * queries read from these two. Cursor visibility and bells instead arrive through callbacks that
 * update the object during a write. Places count from 1 here and from 0 in libvterm, so each query
 * converts.
 */
#include "tests/support/vterm_screen.h"

#include <vterm.h>

#include "console/cp437.h"

namespace vok {

namespace vt {

namespace {

// The VGA text colours by DOS number, as 0xRRGGBB.
constexpr std::uint32_t kVga[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// ANSI colour n has the name of this DOS colour (ANSI 1 red is DOS 4 red).
constexpr int kDosOfAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

VTermColor colour(Rgb c) {
  VTermColor v;
  vterm_color_rgb(&v, c.r, c.g, c.b);
  return v;
}

// Takes the colour by value because the conversion rewrites it in place, turning a palette index
// or a default into RGB.
Rgb rgb(const VTermScreen* screen, VTermColor c) {
  vterm_screen_convert_color_to_rgb(screen, &c);
  return {c.rgb.red, c.rgb.green, c.rgb.blue};
}

}  // namespace

// The index is not checked, so `dos` must be 0 to 15. Colour 4 is 0xAA0000, which splits into red
// 0xAA, green 0 and blue 0.
Rgb vga(int dos) {
  const std::uint32_t c = kVga[dos];
  return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)};
}

int dos_colour(Rgb c) {
  for (int d = 0; d < 16; ++d)
    if (vga(d) == c) return d;
  return -1;
}

Screen::Screen(int columns, int rows, Erase erase) : columns_(columns), rows_(rows), erase_(erase) {
  vt_ = vterm_new(rows, columns);
  vterm_set_utf8(vt_, 1);
  state_ = vterm_obtain_state(vt_);
  screen_ = vterm_obtain_screen(vt_);
  // Static because libvterm keeps the pointer rather than a copy. The lambda bridges libvterm's
  // own types to the int and void* of the header, which does not include vterm.h.
  static const VTermScreenCallbacks callbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = [](VTermProp prop, VTermValue* value, void* user) {
        return on_termprop(prop, value, user);
      },
      .bell = on_bell,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_reset(screen_, 1);
  const VTermColor fg = colour(kDefaultForeground);
  const VTermColor bg = colour(kDefaultBackground);
  vterm_state_set_default_colors(state_, &fg, &bg);
  // ANSI 1 takes DOS colour 4, so a program sending SGR 31 reads back as DOS red.
  for (int ansi = 0; ansi < 16; ++ansi) {
    const VTermColor c = colour(vga(kDosOfAnsi[ansi]));
    vterm_state_set_palette_color(state_, ansi, &c);
  }
  // Bold leaves colours 0-7 alone unless show_bold_as_bright is called, so it can be seen apart
  // from brightness.
  vterm_state_set_bold_highbright(state_, 0);
  // Resets again so that the pen and the empty cells take up the default colours set above.
  vterm_screen_reset(screen_, 1);
}

// Frees the state and screen layers too, as they belong to the VTerm.
Screen::~Screen() { vterm_free(vt_); }

void Screen::show_bold_as_bright() { vterm_state_set_bold_highbright(state_, 1); }

int Screen::on_termprop(int prop, void* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE)
    static_cast<Screen*>(user)->cursor_visible_ = static_cast<VTermValue*>(value)->boolean != 0;
  return 1;
}

int Screen::on_bell(void* user) {
  ++static_cast<Screen*>(user)->bells_;
  return 1;
}

void Screen::write(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void Screen::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vt_, rows, columns);
}

Cell Screen::cell(int x, int y) const {
  VTermScreenCell c{};
  // The position is row first: cell (3, 1) is row 0, column 2.
  vterm_screen_get_cell(screen_, VTermPos{y - 1, x - 1}, &c);
  // libvterm leaves no character in a cell it erased, and the pen's colours.
  if (c.chars[0] == 0 && erase_ == Erase::DefaultColours) return {U' ', kDefaultForeground, kDefaultBackground};
  return {c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]), rgb(screen_, c.fg), rgb(screen_, c.bg),
          c.attrs.bold != 0};
}

std::string Screen::row_text(int y, int from, int to) const {
  if (to == 0) to = columns_;
  std::string out;
  for (int x = from; x <= to; ++x) cp437::append_utf8(out, cell(x, y).ch);
  return out;
}

int Screen::cursor_x() const {
  VTermPos p;
  vterm_state_get_cursorpos(state_, &p);
  return p.col + 1;
}

int Screen::cursor_y() const {
  VTermPos p;
  vterm_state_get_cursorpos(state_, &p);
  return p.row + 1;
}

bool Screen::pen_is_default() const {
  VTermValue fg, bg;
  vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &fg);
  vterm_state_get_penattr(state_, VTERM_ATTR_BACKGROUND, &bg);
  // Tests the colour's default mark, not its value, so sending the same RGB explicitly does not
  // count as default.
  return VTERM_COLOR_IS_DEFAULT_FG(&fg.color) && VTERM_COLOR_IS_DEFAULT_BG(&bg.color);
}

}  // namespace vt

}  // namespace vok
