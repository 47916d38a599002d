#include <array>
#include <string_view>

#include "console/bitz.h"
#include "forms/art_check.h"
#include "forms/engine.h"
#include "forms/forms.h"
#include "screens/details.h"

namespace vok {

namespace {

struct Detail {
  std::string_view prompt;  // written in the colour the previous field left
  int x, y;
  Text field;
  int colour;
};

// Each prompt is at least as long as the one before, so none leaves a trace.
constexpr std::array<Detail, 4> kDetails = {{
    {"eNTeR YoUR NaMe, MaX 24 CHaRS", 18, 3, details::name, RED},
    {"eNTeR YoUR HaNDLe, MaX 24 CHaRS", 18, 4, details::handle, LIGHTRED},
    {"eNTeR YoUR aGe, MaX 2 DiGiTS   ", 18, 5, details::age, DARKGRAY},
    {"eNTeR YoUR VoiCe FoNe NUMBeR, MaX 24 CHaRS", 18, 6, details::number, LIGHTGRAY},
}};

constexpr engine::ArtFlaw details_flaw() {
  for (const Detail& d : kDetails)
    if (const auto f = engine::field_flaw(screens::kDetailsImage<screens::kNoChoice>, d.x, d.y, info(d.field).capacity());
        f.kind != engine::ArtFlaw::none)
      return f;
  return {};
}
static_assert(engine::fits_the_art<details_flaw()>());

constexpr int whx = screens::kChoiceColumn;

}  // namespace

void MainApp(Console& con, Answers& answers, const ScreenImage& image, std::span<const Flag> positions) {
  clrup(con);
  reveal(con, image);

  for (const Detail& d : kDetails) {
    con.gotoxy(1, kPromptRow);
    con.cprintf(d.prompt);
    input(con, d.x, d.y, answers.field(d.field), d.colour);
  }

  con.textcolor(WHITE);
  con.gotoxy(1, kPromptRow);
  con.cprintf("USe THe CURSoR KeYS To MoVe, SPaCe To TaG, eNTeR WHeN DoNe");

  // The row under the cursor; Up and Down wrap round.
  const std::size_t n = positions.size();
  std::size_t at = 0;
  for (;;) {
    const int why = screens::choice_row(at, n);
    con.gotoxy(whx, why);
    const int k = WaitChar(con);
    if (k == key::Space) {
      con.gotoxy(whx, why);
      engine::toggle(con, answers.flag(positions[at]));
    } else if (k == key::Down) {
      at = at + 1 == n ? 0 : at + 1;
    } else if (k == key::Up) {
      at = at == 0 ? n - 1 : at - 1;
    } else if (k == key::Enter) {
      return;
    }
  }
}

}  // namespace vok
