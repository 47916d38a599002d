#include "app/door_farewell.h"

#include "console/colours.h"
#include "console/device.h"

namespace vok {

namespace {

constexpr unsigned kLookEveryMs = 50;

}  // namespace

void door_farewell(Console& con, unsigned patience_ms) {
  con.cprintf("\r\n\r\n");
  con.textcolor(LIGHTGRAY);
  con.cprintf("press a key to return to the board");
  con.show();
  try {
    for (unsigned waited = 0; waited < patience_ms; waited += kLookEveryMs) {
      if (con.kbhit()) {
        // An extended key is two bytes: both are the one key.
        if (con.getch() == 0 && con.kbhit()) con.getch();
        return;
      }
      con.delay(kLookEveryMs);
    }
  } catch (const KeyboardEnded&) {
  }
}

}  // namespace vok
