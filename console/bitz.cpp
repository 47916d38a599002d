#include "console/bitz.h"

namespace vok {

void cgets(Console& con, FieldBuffer buffer) {
  const int limit = buffer[0];
  int n = 0;
  for (;;) {
    int c = con.getch();
    if (c == 0) {
      // An extended key: cursor left edits like Backspace, the rest are dropped.
      if (con.getch() != key::Left) continue;
      c = key::Backspace;
    }
    if (c == key::Backspace) {
      if (n == 0) continue;
      con.putch(8);
      con.putch(' ');
      con.putch(8);
      --n;
    } else if (c == key::Enter) {
      buffer[2 + n] = 0;
      buffer[1] = static_cast<std::uint8_t>(n);
      return;
    } else if (n < limit - 1) {
      con.putch(c);
      buffer[2 + n] = static_cast<std::uint8_t>(c);
      ++n;
    }
  }
}

void input(Console& con, int x, int y, FieldBuffer point, int colour) {
  con.textcolor(colour);
  con.gotoxy(x, y);
  cgets(con, point);
}

void clrup(Console& con) {
  // k = 0 is off the screen: the cursor stays on row 1, which is cleared again.
  for (int k = kRows; k >= 0; --k) {
    con.gotoxy(1, k);
    con.clreol();
    con.delay(20);
  }
}

int WaitChar(Console& con) {
  const int c = con.getch();
  return c != 0 ? c : con.getch();
}

void reveal(Console& con, const ScreenImage& image) {
  // Step 0 is an empty rectangle, copies nothing, and still waits.
  for (int i = 0; i <= kRows; ++i) {
    con.puttext(1, 1, kColumns, i, image.data());
    con.delay(20);
  }
}

}  // namespace vok
