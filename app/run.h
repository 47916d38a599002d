// One applicant's run, from the intro screen to the written file.
#pragma once

#include <filesystem>
#include <ostream>

#include "answers/answers.h"
#include "console/console.h"

namespace vok {

// Where the run puts what it makes: the application file's directory and the
// standard output that the file error message goes to.
struct RunPlaces {
  std::filesystem::path dir = ".";
  std::ostream* out = nullptr;  // nullptr: the process's standard output
};

// Thrown by FinApp and WrtErr to end the run with an exit status.
struct RunEnd {
  int status;
};

// The main sequence. Returns the exit status: 0 once the file is written,
// 75 when it cannot be. A device whose keyboard ends throws KeyboardEnded.
int run_application(Console& con, Answers& answers, const RunPlaces& places = {});

// Writes the application file, shows the closing message, ends the run (0).
[[noreturn]] void FinApp(Console& con, const Answers& answers, const RunPlaces& places);

// The file error exit: clears the screen, says so on standard output, ends
// the run (75).
[[noreturn]] void WrtErr(Console& con, const RunPlaces& places);

inline constexpr const char* kAppFileName = "Vok-App.Txt";

}  // namespace vok
