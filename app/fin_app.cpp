#include "app/fin_app.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "console/bitz.h"
#include "console/colours.h"
#include "positions/positions.h"
#include "writers/commit_file.h"

namespace vok {

namespace {


std::ostream& error_lines(const RunPlaces& places) { return places.err != nullptr ? *places.err : std::cerr; }

std::filesystem::path elsewhere(const RunPlaces& places) {
  if (!places.elsewhere.empty()) return places.elsewhere;
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

// The answers are complete: whatever failed in their directory, they are
// kept somewhere. The lines that say where, or why not: a hand-over that
// fails (its reader gone) falls back to the file elsewhere, and both are said.
std::string keep_elsewhere(std::string_view bytes, const RunPlaces& places) {
  const std::string program(kProgramName);
  std::string said;
  if (places.handoff) {
    const std::string fd = std::to_string(*places.handoff);
    const std::error_code why = hand_over(*places.handoff, bytes);
    if (!why) return program + ": the application was passed on through descriptor " + fd + " instead\n";
    said = program + ": nor could it be passed on through descriptor " + fd + ": " + why.message() + "\n";
  }
  const std::filesystem::path dir = elsewhere(places);
  std::error_code why;
  if (const auto saved = save_elsewhere(bytes, dir, kAppFileName, why))
    return said + program + ": the application was saved in " + saved->string() + " instead\n";
  return said + program + ": nor could it be saved in " + dir.string() + ": " + why.message() + "\n";
}

}  // namespace

void FinApp(Console& con, const Answers& answers, const RunPlaces& places) {
  clrup(con);
  con.gotoxy(1, 1);
  con.textcolor(LIGHTRED);
  con.cprintf("Writing the application file to Vok-App.Txt");

  // Nothing counts as written until the whole file is on disk under its name.
  const std::string bytes = application_file(answers);
  if (const std::error_code why = commit_file(places.dir / kAppFileName, bytes))
    WrtErr(con, places, why, keep_elsewhere(bytes, places));

  con.cprintf("\r\nNow go upload Vok-App.Txt to the specified BBS's, or email it to the right");
  con.cprintf("\r\npeople! (If you're uploading it - zip it as Vok-Apxx.Zip, where the xx are");
  con.cprintf("\r\nyour initials..)");
  con.show();
  throw RunEnd{0};
}

void WrtErr(Console& con, const RunPlaces& places, std::error_code why, std::string_view then) {
  con.clrscr();
  con.show();
  std::ostream& out = places.out != nullptr ? *places.out : std::cout;
  out << "Error Writing to file!" << std::flush;
  error_lines(places) << kProgramName << ": cannot write " << kAppFileName << ": " << why.message() << '\n' << then;
  throw RunEnd{75};
}

void report_leftovers(const RunPlaces& places) {
  for (const std::string& name : leftover_temporaries(places.dir, kAppFileName))
    error_lines(places) << kProgramName << ": " << name
                        << " was left by a run that did not finish; it may hold an application, and is not"
                           " removed, as another run may still be writing it\n";
}

}  // namespace vok
