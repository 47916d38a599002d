#include "app/run.h"

#include "app/fin_app.h"

#include "console/bitz.h"
#include "forms/forms.h"
#include "positions/positions.h"
#include "screens/screens.h"
#include "writers/commit_file.h"

namespace vok {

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
    MainApp(con, answers, MAINDATA, kPositionFlags);
    // The forms run in the table's order whatever order the positions were
    // ticked in.
    for (const Position& p : kPositions)
      if (answers.flag(p.flag) == 1) run_position_form(con, answers, p);
    FinApp(con, answers, places);
  } catch (const RunEnd& end) {
    return end.status;
  }
}

}  // namespace vok
