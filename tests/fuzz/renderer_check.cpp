// Input: the first byte picks the colour mode (bit 0) and the attribute found
// at start (the rest); then each byte is one console operation, which takes
// its operands from the bytes after it. The screen is shown after the
// operations that say so and at the end. Each input is drawn for a terminal
// that erases in the current background (with ECH, and without it), for one
// whose erases leave the default background, and again for the Linux console
// and for a VT220.
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "terminal/output/renderer.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/screen_match.h"
#include "tests/support/scripted_device.h"
#include "tests/support/terminal_entries.h"
#include "tests/support/vterm_screen.h"

namespace vok {

namespace {

// A rectangle's cells: the input's next bytes, repeated to fill the screen.
std::vector<std::uint8_t> cells_from(FuzzInput& in) {
  const std::string some = in.bytes(in.byte());
  std::vector<std::uint8_t> cells(kCellBytes, 0);
  if (!some.empty())
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<std::uint8_t>(some[i % some.size()]);
  return cells;
}

// A column or row from 0 to two past the last, so that places off the screen
// are tried too.
int column(FuzzInput& in) { return in.byte() % (kColumns + 3); }
int row(FuzzInput& in) { return in.byte() % (kRows + 3); }

// How a terminal is drawn and shown: its entry, its colour mode (none: the
// first byte's), how the emulator shows what it erases and what it is sent.
struct Terminal {
  Capabilities caps;
  std::optional<ColourMode> mode;
  vt::Screen::Erase erase = vt::Screen::Erase::CurrentBackground;
  Look look = Look::Colours;
  bool bold_is_bright = false;
};

// As the Linux console's entry has it: 8 colours, bold shown bright.
Terminal linux_console() {
  Capabilities caps;
  caps.colours = 8;
  caps.sgr0 = "\x1b[m\x0f";
  caps.clear = "\x1b[H\x1b[J";
  caps.civis = "\x1b[?25l\x1b[?1c";
  caps.cnorm = "\x1b[?25h\x1b[?0c";
  return {caps, ColourMode::Ansi8, vt::Screen::Erase::CurrentBackground, Look::Colours, true};
}

// As a VT220's entry has it: no colours, no CHA.
Terminal vt220() {
  Capabilities caps;
  caps.colours = 0;
  caps.sgr0 = "\x1b[m\x1b(B";
  caps.clear = "\x1b[H\x1b[J";
  caps.moves.column = false;
  return {caps, ColourMode::Mono, vt::Screen::Erase::CurrentBackground, Look::Mono, false};
}

const std::vector<Terminal>& terminals() {
  static const std::vector<Terminal> all = {
      {xterm_256color(), std::nullopt, vt::Screen::Erase::CurrentBackground, Look::Colours, false},
      {screen_256color_bce(), std::nullopt, vt::Screen::Erase::CurrentBackground, Look::Colours, false},
      {screen_256color(), std::nullopt, vt::Screen::Erase::DefaultColours, Look::Colours, false},
      linux_console(),
      vt220(),
  };
  return all;
}

void check_on(std::span<const std::uint8_t> data, const Terminal& terminal) {
  FuzzInput in(data);
  const std::uint8_t setup = in.byte();
  ScriptedDevice device;
  Console con(device, static_cast<std::uint8_t>(setup >> 1));
  const ColourMode mode = terminal.mode.value_or((setup & 1) != 0 ? ColourMode::TrueColour : ColourMode::Ansi16);
  Renderer renderer(mode, terminal.caps);
  renderer.set_window(kColumns, kRows);
  vt::Screen term(kColumns, kRows, terminal.erase);
  if (terminal.bold_is_bright) term.show_bold_as_bright();

  auto present = [&] {
    con.show();
    term.write(renderer.render(device.shown()));
    const std::vector<std::string> wrong = screen_differences(device.shown(), term, 1, {}, terminal.look);
    if (!wrong.empty()) fail(wrong.front());
    require(renderer.render(device.shown()).empty(), "a second render of the same screen sends bytes");
  };

  while (!in.empty()) {
    switch (in.byte() % 10) {
      case 0:
        con.cprintf(in.bytes(in.byte() % 64));
        break;
      case 1:
        con.putch(in.byte());
        break;
      case 2: {
        const int x = column(in);
        con.gotoxy(x, row(in));
        break;
      }
      case 3:
        con.textcolor(in.byte());
        break;
      case 4:
        con.clreol();
        break;
      case 5: {
        const int left = column(in), top = row(in), right = column(in), bottom = row(in);
        con.puttext(left, top, right, bottom, cells_from(in).data());
        break;
      }
      case 6:
        con._setcursortype(in.byte() % 4);
        break;
      case 7:
        present();
        break;
      case 8:  // the terminal was resumed or resized: all is drawn afresh
        renderer.invalidate();
        present();
        break;
      case 9:
        con.clrscr();
        break;
    }
  }
  present();
}

}  // namespace

void check_renderer(std::span<const std::uint8_t> data) {
  for (const Terminal& terminal : terminals()) check_on(data, terminal);
}

}  // namespace vok
