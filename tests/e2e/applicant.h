// An applicant at a real terminal: the keys a whole application takes, sent
// as a terminal sends them, and what the screen and the file must then hold.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"
#include "tests/support/keys_and_screen.h"
#include "tests/support/pty_session.h"

namespace vok {

// What differs between terminals, and between people, in sending keys.
struct Keyboard {
  bool ss3 = false;            // cursor keys as SS3 (Escape O B, application mode), else CSI (Escape [ B)
  std::string erase = "\x7f";  // what takes a character back: 127, 8 (Ctrl-H) or cursor left
  bool alt_d = false;          // ticks with Alt+D, which DOS reads as 0 then 32, Space's code
  bool upward = false;         // goes through the positions with cursor up
  // Moves through the positions with 'P' and 'H', whose codes are the scan
  // codes of cursor down and up: the choice reads a key's code or its scan
  // code alike, as DOS gives them.
  bool letters = false;

  std::string cursor(char key) const { return std::string(ss3 ? "\x1bO" : "\x1b[") + key; }
  std::string move(bool up) const {
    if (letters) return up ? "H" : "P";
    return cursor(up ? 'A' : 'B');
  }
  std::string tick() const { return alt_d ? "\x1b" "d" : " "; }
};

// Keys sent in pieces. A lone Escape ends a piece: the program takes it for
// one only once nothing follows it for a moment, so the next piece waits
// until the screen shows the Escape's glyph where it was typed.
class Typing {
 public:
  Typing& keys(std::string_view bytes);
  // Code page 437 text, typed as UTF-8.
  Typing& text(std::string_view cp437_bytes);
  // Escape on its own, which shows as ← at (x, y).
  Typing& lone_escape(int x, int y);

  ::testing::AssertionResult play(KeysAndScreen& pty) const;

 private:
  struct Piece {
    std::string bytes;
    int settle_x = 0;  // where ← shows once the Escape is taken; 0: no wait
    int settle_y = 0;
  };
  std::vector<Piece> pieces_{1};
};

// The personal details as stored.
struct Details {
  std::string name, handle, age, number;
};

// The personal details as one applicant types them: a slip taken back in the
// name, a lone Escape in it, accented letters and a shade in the handle.
Typing type_details(const Keyboard& keyboard, Details& details);
// The details form waiting for the name.
ScreenState details_screen();
// The details typed, waiting in the choice of positions.
ScreenState choice_screen(const Details& details);
// Ticks `positions` (rows of the choice, 0 coder to 5) and leaves the choice.
Typing choose(const std::vector<int>& positions, const Keyboard& keyboard);

// One filling of a position form.
struct Filling {
  Typing typing;
  ScreenState first_prompt;  // the form waiting for its first key
  ScreenState confirmation;  // asking "eVeRYTHiNG oK? [Y/N]"
};

// The program's image of `form`.
const ScreenImage& form_image(const FormCase& form);
// `form` as it waits for the first key of its first step: its image, a
// white mark in each box `given` holds ticked (from a refused filling), the
// first prompt.
ScreenState first_prompt_screen(const FormCase& form, const Given& given = {});

// Fills `form`, starting from the flags a refused filling left in `given`:
// some boxes toggled (the flags in `given` follow), a text from `seed` in
// every field (into `given`), a slip taken back in each step.
Filling fill(const FormCase& form, std::size_t seed, const Keyboard& keyboard, Given& given);

// The closing message, left on the screen after the program has ended. The
// screen is wiped in the colour last set: the question's red after a form,
// the choice prompt's white (15) when no position was ticked.
ScreenState closing_screen(std::uint8_t wiped_in = 0x04);

}  // namespace vok
