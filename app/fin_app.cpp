#include <iostream>

#include "app/run.h"
#include "console/bitz.h"
#include "positions/positions.h"
#include "writers/app_file.h"

namespace vok {

namespace {

constexpr int kLightRed = 12;

}  // namespace

void FinApp(Console& con, const Answers& answers, const RunPlaces& places) {
  clrup(con);
  con.gotoxy(1, 1);
  con.textcolor(kLightRed);
  con.cprintf("Writing the application file to Vok-App.Txt");

  // Nothing counts as written until the whole file is on disk under its name.
  if (commit_file(places.dir / kAppFileName, application_file(answers))) WrtErr(con, places);

  con.cprintf("\r\nNow go upload Vok-App.Txt to the specified BBS's, or email it to the right");
  con.cprintf("\r\npeople! (If you're uploading it - zip it as Vok-Apxx.Zip, where the xx are");
  con.cprintf("\r\nyour initials..)");
  con.show();
  throw RunEnd{0};
}

void WrtErr(Console& con, const RunPlaces& places) {
  con.clrscr();
  con.show();
  std::ostream& out = places.out != nullptr ? *places.out : std::cout;
  out << "Error Writing to file!" << std::flush;
  throw RunEnd{75};
}

}  // namespace vok
