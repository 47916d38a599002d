// Input: the first byte picks the colour mode (bit 0) and the attribute found
// at start (the rest); then each byte is one console operation, which takes
// its operands from the bytes after it. The screen is shown after the
// operations that say so and at the end. Each input is drawn for a terminal
// that erases in the current background (with ECH, and without it), and for
// one whose erases leave the default background.
#include <string>
#include <vector>

#include "console/console.h"
#include "terminal/renderer.h"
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

struct Terminal {
  Capabilities (*caps)();
  vt::Screen::Erase erase;
};

constexpr Terminal kTerminals[] = {
    {xterm_256color, vt::Screen::Erase::CurrentBackground},
    {screen_256color_bce, vt::Screen::Erase::CurrentBackground},
    {screen_256color, vt::Screen::Erase::DefaultColours},
};

void check_on(std::span<const std::uint8_t> data, const Terminal& terminal) {
  FuzzInput in(data);
  const std::uint8_t setup = in.byte();
  ScriptedDevice device;
  Console con(device, static_cast<std::uint8_t>(setup >> 1));
  Renderer renderer((setup & 1) != 0 ? ColourMode::TrueColour : ColourMode::Ansi16, terminal.caps());
  renderer.set_window(kColumns, kRows);
  vt::Screen term(kColumns, kRows, terminal.erase);

  auto present = [&] {
    con.show();
    term.write(renderer.render(device.shown()));
    const std::vector<std::string> wrong = screen_differences(device.shown(), term, 1);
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
  for (const Terminal& terminal : kTerminals) check_on(data, terminal);
}

}  // namespace vok
