// The end of a run: the application file written and the closing message,
// or the file error exit.
#pragma once

#include <string_view>
#include <system_error>

#include "answers/answers.h"
#include "app/run.h"
#include "console/console.h"

namespace vok {

// Writes the application file, shows the closing message, ends the run (0).
[[noreturn]] void FinApp(Console& con, const Answers& answers, const RunPlaces& places);

// The file error exit: clears the screen, says so on standard output, gives
// the reason on the error lines and then `then` (if any), ends the run (75).
[[noreturn]] void WrtErr(Console& con, const RunPlaces& places, std::error_code why, std::string_view then = {});

// Names on the error lines each temporary file that an earlier run left in
// the directory, killed before it could rename it: it may hold a whole
// application. It is left where it is, as a run going on now may own it.
void report_leftovers(const RunPlaces& places);

}  // namespace vok
