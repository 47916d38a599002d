#include "tests/e2e/applicant.h"

#include <algorithm>
#include <array>

#include "console/colours.h"
#include "console/cp437.h"
#include "positions/positions.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/details_cases.h"
#include "tests/support/key_script.h"

namespace vok {

namespace {

const std::string kQuestion = "eVeRYTHiNG oK? [Y/N]";
const std::string kTickMark = "\xFE";

// The personal details (tests/support/details_cases.h): the first prompt
// is written in the bouncer's red, the same as the name's colour.
const auto& kDetailFields = kDetailCases;
const std::string kChoicePrompt = "USe THe CURSoR KeYS To MoVe, SPaCe To TaG, eNTeR WHeN DoNe";

std::string utf8(std::string_view cp437_bytes) {
  std::string out;
  for (unsigned char c : cp437_bytes) out += cp437::glyph_utf8(c);
  return out;
}

}  // namespace

const ScreenImage& form_image(const FormCase& form) {
  return *kPositions[static_cast<std::size_t>(form.position)].image;
}

Typing& Typing::keys(std::string_view bytes) {
  pieces_.back().bytes += bytes;
  return *this;
}

Typing& Typing::text(std::string_view cp437_bytes) { return keys(utf8(cp437_bytes)); }

Typing& Typing::lone_escape(int x, int y) {
  pieces_.back().bytes += '\x1b';
  pieces_.back().settle_x = x;
  pieces_.back().settle_y = y;
  pieces_.emplace_back();
  return *this;
}

::testing::AssertionResult Typing::play(KeysAndScreen& pty) const {
  for (const Piece& p : pieces_) {
    pty.send(p.bytes);
    if (p.settle_x == 0) continue;
    if (!pty.wait_for([&] { return pty.screen().cell(p.settle_x, p.settle_y).ch == U'←'; }))
      return ::testing::AssertionFailure() << "a lone Escape never showed at (" << p.settle_x << ","
                                           << p.settle_y << "): the row reads " << pty.screen().row_text(p.settle_y);
  }
  return ::testing::AssertionSuccess();
}

Typing type_details(const Keyboard& keyboard, Details& details) {
  details = {"Ann\x1b!", "Ac\x82\x94\xE1\xB0", "17", "555-0134"};
  Typing t;
  const int x = kDetailFields[0].x;
  const int y = kDetailFields[0].y;
  t.keys("Anx" + keyboard.erase + "n").lone_escape(x + 3, y).keys("!\r");
  t.text(details.handle).keys("\r");
  t.keys(details.age + "\r");
  // Alt+D in a field is an extended key that the line reader drops.
  if (keyboard.alt_d) t.keys("555-\x1b" "d0134\r");
  else t.keys(details.number + "\r");
  return t;
}

ScreenState details_screen() {
  ScreenState s = image_screen(MAINDATA, kDetailFields[0].x, kDetailFields[0].y);
  put(s, 1, kPromptRow, kDetailFields[0].prompt(), kDetailFields[0].colour);
  return s;
}

ScreenState choice_screen(const Details& details) {
  ScreenState s = image_screen(MAINDATA, kChoiceColumn, kChoiceFirstRow);
  const std::array<const std::string*, 4> texts = {&details.name, &details.handle, &details.age,
                                                   &details.number};
  for (std::size_t i = 0; i < kDetailFields.size(); ++i)
    put(s, kDetailFields[i].x, kDetailFields[i].y, *texts[i], kDetailFields[i].colour);
  // Each prompt covers the one before it; the choice's is the longest.
  put(s, 1, kPromptRow, kChoicePrompt, WHITE);
  return s;
}

Typing choose(const std::vector<int>& positions, const Keyboard& keyboard) {
  Typing t;
  int row = 0;
  for (int p : positions) {
    const int steps = key_script::choice_moves(row, p, keyboard.upward);
    for (int i = 0; i < steps; ++i) t.keys(keyboard.move(keyboard.upward));
    t.keys(keyboard.tick());
    row = p;
  }
  t.keys("\r");
  return t;
}

namespace {

void put_kept_ticks(ScreenState& s, const FormCase& form, const Given& given) {
  for (const BoxCase& box : form.boxes())
    if (given.is_ticked(box.flag)) put(s, box.x, box.y, kTickMark, WHITE);
}

}  // namespace

ScreenState first_prompt_screen(const FormCase& form, const Given& given) {
  const StepCase& first = form.steps.front();
  const int x = first.boxes.empty() ? first.lines.front().x : first.boxes.front().x;
  const int y = first.boxes.empty() ? first.lines.front().y : first.boxes.front().y;
  ScreenState s = image_screen(form_image(form), x, y);
  put_kept_ticks(s, form, given);
  put(s, 1, kPromptRow, first.prompt, WHITE);
  return s;
}

Filling fill(const FormCase& form, std::size_t seed, const Keyboard& keyboard, Given& given) {
  Filling f;
  const ScreenImage& image = form_image(form);
  f.first_prompt = first_prompt_screen(form, given);

  f.confirmation = image_screen(image, 29 + static_cast<int>(kQuestion.size()), kPromptRow);
  put_kept_ticks(f.confirmation, form, given);
  std::uint8_t current = WHITE;
  for (std::size_t si = 0; si < form.steps.size(); ++si) {
    const StepCase& step = form.steps[si];
    for (std::size_t bi = 0; bi < step.boxes.size(); ++bi) {
      const BoxCase& box = step.boxes[bi];
      // Keys other than Space and Enter do nothing at a box.
      if (bi == 0) f.typing.keys("x");
      if ((seed + si + bi) % 2 == 0) {
        f.typing.keys(keyboard.tick());
        if (!given.ticked.erase(box.flag)) given.ticked.insert(box.flag);
        put(f.confirmation, box.x, box.y, given.is_ticked(box.flag) ? kTickMark : " ", WHITE);
      }
      f.typing.keys("\r");
    }
    for (std::size_t li = 0; li < step.lines.size(); ++li) {
      const LineCase& line = step.lines[li];
      const std::size_t length =
          std::min<std::size_t>(static_cast<std::size_t>(line.capacity), 2 + (seed + li) % 6);
      const std::string text = sample_text(seed * 31 + si * 7 + li, length);
      if (li == 0) {
        if (keyboard.alt_d) f.typing.keys("\x1b" "d");
        f.typing.text(text.substr(0, 1)).keys("Q" + keyboard.erase).text(text.substr(1));
      } else {
        f.typing.text(text);
      }
      f.typing.keys("\r");
      given.texts[line.field] = text;
      put(f.confirmation, line.x, line.y, text, static_cast<std::uint8_t>(line.colour));
      current = static_cast<std::uint8_t>(line.colour);
    }
    if (!step.boxes.empty()) current = WHITE;
  }
  // The question row is cleared in the colour the last step left.
  put(f.confirmation, 1, kPromptRow, std::string(kColumns, ' '), current);
  put(f.confirmation, 29, kPromptRow, kQuestion, RED);
  return f;
}

ScreenState closing_screen(std::uint8_t wiped_in) {
  // Wiped, then the message in light red.
  ScreenState s = blank_screen(wiped_in);
  put(s, 1, 1, "Writing the application file to Vok-App.Txt", LIGHTRED);
  put(s, 1, 2, "Now go upload Vok-App.Txt to the specified BBS's, or email it to the right", LIGHTRED);
  put(s, 1, 3, "people! (If you're uploading it - zip it as Vok-Apxx.Zip, where the xx are", LIGHTRED);
  put(s, 1, 4, "your initials..)", LIGHTRED);
  // The shell's prompt starts on a fresh line below it.
  s.x = 1;
  s.y = 5;
  s.cursor = CursorShape::Normal;
  return s;
}

}  // namespace vok
