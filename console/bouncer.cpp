#include <array>
#include <string_view>

#include "console/bitz.h"
#include "console/colours.h"

namespace vok {

namespace {

constexpr std::string_view kPressKey = "-= PReSS Da KeY =-";

// One step: the text at row i over the saved cells, 80 ms, then the cells back.
void bounce_step(Console& con, int i) {
  const int column = i * 5 / 2;
  std::array<std::uint8_t, 100> buffer{};  // 19 x 2 cells, 76 bytes used
  con.gotoxy(column, i);
  con.gettext(column, i, column + 18, i + 1, buffer.data());
  con.cprintf(kPressKey);
  con.delay(80);
  con.puttext(column, i, column + 18, i + 1, buffer.data());
}

}  // namespace

int WaitEnter(Console& con) {
  con.textcolor(RED);
  for (;;) {
    // The key test follows the restore, so the text never stays behind, and a
    // pass always ends the step it is in.
    bool finished = false;
    for (int i = 1; !finished;) {
      bounce_step(con, i);
      ++i;
      if (i > 24) finished = true;
      if (con.kbhit()) finished = true;
    }
    finished = false;
    for (int i = 24; !finished;) {
      bounce_step(con, i);
      --i;
      if (i < 1) finished = true;
      if (con.kbhit()) finished = true;
    }
    if (con.kbhit()) return con.getch();
  }
}

}  // namespace vok
