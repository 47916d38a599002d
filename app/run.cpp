#include "run.h"

#include <array>

#include "app_file.h"
#include "bitz.h"
#include "forms.h"
#include "screens.h"

namespace {

using PositionForm = int (*)(Console&, Answers&);

struct Position {
  Flag flag;
  PositionForm form;
};

// The forms run in this order whatever order the positions were ticked in.
constexpr std::array<Position, 6> kPositionForms = {{
    {Flag::cod, CoderApp},
    {Flag::mus, MusoApp},
    {Flag::ans, AnsiApp},
    {Flag::vgag, VgaApp},
    {Flag::dist, DistroApp},
    {Flag::txts, TxtApp},
}};

}  // namespace

int run_application(Console& con, Answers& answers, const RunPlaces& places) {
  try {
    report_leftovers(places);
    // Found out now, before anybody types a whole form for nothing.
    if (const std::error_code why = try_directory(places.dir, kAppFileName)) WrtErr(con, places, why);
    con.clrscr();
    con._setcursortype(0);
    reveal(con, OPENDATA);
    WaitEnter(con);
    answers.store_limits();
    con._setcursortype(2);
    MainApp(con, answers);
    for (const Position& p : kPositionForms)
      if (answers.flag(p.flag) == 1) p.form(con, answers);
    FinApp(con, answers, places);
  } catch (const RunEnd& end) {
    return end.status;
  }
}
