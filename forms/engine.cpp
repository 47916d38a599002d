#include "forms/engine.h"

#include "console/bitz.h"

namespace vok {

namespace engine {

namespace {

constexpr int kQuestionColumn = 29;
constexpr std::string_view kTickMark = "\xFE";  // the code page 437 block ■
constexpr std::string_view kQuestion = "eVeRYTHiNG oK? [Y/N]";

// The row is not cleared: each prompt carries the blanks that cover the one
// before it.
void print_prompt(Console& con, const Step& step) {
  if (step.white == White::Set) con.textcolor(WHITE);
  con.gotoxy(1, kPromptRow);
  con.cprintf(step.prompt);
}

// The cursor goes back to the cell before every key, so it waits there also
// after a mark has been printed. Keys other than Space and Enter do nothing.
void tick(Console& con, Answers& answers, const Box& box) {
  for (;;) {
    con.gotoxy(box.x, box.y);
    const int k = WaitChar(con);
    if (k == key::Enter) return;
    if (k == key::Space) toggle(con, answers.flag(box.flag));
  }
}

void run_step(Console& con, Answers& answers, const Step& step) {
  print_prompt(con, step);
  for (const Box& b : step.boxes()) tick(con, answers, b);
  for (const FieldPlace& p : step.places()) input(con, p.x, p.y, answers.field(p.field), p.colour);
}

// A raw read, not WaitChar: an extended key gives its 0 here and leaves its
// scan code for the first step of the run that follows.
bool confirmed(Console& con) {
  con.gotoxy(1, kPromptRow);
  con.clreol();
  con.gotoxy(kQuestionColumn, kPromptRow);
  con.textcolor(RED);
  con.cprintf(kQuestion);
  const int answer = con.getch();
  return answer == 'Y' || answer == 'y';
}

// The flags outlive a refused confirmation, and the reveal draws every box
// empty: each box whose flag is set gets its mark again, in the white of the
// opening, so that Enter keeps and Space toggles what the applicant sees.
void show_ticks(Console& con, const Answers& answers, std::span<const Step> steps) {
  for (const Step& s : steps)
    for (const Box& b : s.boxes())
      if (answers.flag(b.flag) == 1) {
        con.gotoxy(b.x, b.y);
        con.cprintf(kTickMark);
      }
}

}  // namespace

void toggle(Console& con, std::int16_t& flag) {
  flag = flag == 1 ? 0 : 1;
  con.cprintf(flag == 1 ? kTickMark : " ");
}

int run_form(Console& con, Answers& answers, const ScreenImage& image,
             std::span<const Step> steps) {
  do {
    clrup(con);
    reveal(con, image);
    con.textcolor(WHITE);
    show_ticks(con, answers, steps);
    for (const Step& s : steps) run_step(con, answers, s);
  } while (!confirmed(con));
  return 1;
}

}  // namespace engine

}  // namespace vok
