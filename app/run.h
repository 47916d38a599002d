// One applicant's run, from the intro screen to the written file.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "answers/answers.h"
#include "console/console.h"

namespace vok {

// Where the run puts what it makes: the application file's directory, the
// standard output that the file error message goes to, the lines for standard
// error, and where the answers go when their directory fails at the end.
struct RunPlaces {
  std::filesystem::path dir = ".";
  std::ostream* out = nullptr;  // nullptr: the process's standard output
  // nullptr: the process's standard error. The program collects them and
  // says them once the terminal is given back.
  std::ostream* err = nullptr;
  std::filesystem::path elsewhere;  // empty: $TMPDIR, else /tmp
  // When set, the answers go to this descriptor first: the program that
  // started this one keeps them. Only when that fails too do they go
  // elsewhere (the server names a TMPDIR of its own for that).
  std::optional<int> handoff{};
};

// Thrown by FinApp and WrtErr (fin_app.h) to end the run with an exit status.
struct RunEnd {
  int status;
};

// The main sequence. Returns the exit status: 0 once the file is written,
// 75 when it cannot be. A device whose keyboard ends throws KeyboardEnded.
int run_application(Console& con, Answers& answers, const RunPlaces& places = {});

inline constexpr const char* kAppFileName = "Vok-App.Txt";
inline constexpr const char* kProgramName = "vok-app";

}  // namespace vok
