// One way to walk the forms in tests, read from the form cases: what the
// choice of positions takes to reach a row, and what a form takes, step by
// step, one Enter for every box and every field. Every key script (the
// in-process walk, the terminals', the browser's, the benchmark's session)
// counts its keys here, so that a form or a position that changes changes
// them all.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "tests/support/form_cases.h"

namespace vok::key_script {

// Cursor keys from row `from` of the choice to row `to`, moving down (or
// up), round from the last row to the first.
inline int choice_moves(int from, int to, bool upward = false) {
  const auto n = static_cast<int>(every_position().size());
  return upward ? ((from - to) % n + n) % n : ((to - from) % n + n) % n;
}

// Each box and each field takes its Enter.
inline std::size_t enters(const StepCase& step) { return step.boxes.size() + step.lines.size(); }
inline std::size_t enters(const FormCase& form) {
  std::size_t n = 0;
  for (const StepCase& step : form.steps) n += enters(step);
  return n;
}

// The form as an applicant goes through it: every box, then every field, of
// each step in order, with the step it is in and its index in that step.
struct Visit {
  std::function<void(const StepCase&, std::size_t, const BoxCase&)> box = {};
  std::function<void(const StepCase&, std::size_t, const LineCase&)> line = {};
};
inline void walk(const FormCase& form, const Visit& visit) {
  for (const StepCase& step : form.steps) {
    for (std::size_t i = 0; i < step.boxes.size(); ++i)
      if (visit.box) visit.box(step, i, step.boxes[i]);
    for (std::size_t i = 0; i < step.lines.size(); ++i)
      if (visit.line) visit.line(step, i, step.lines[i]);
  }
}

// Enter on every box and field of `form`, answering nothing, then `then`
// (the confirmation's key).
inline std::string enter_everything(const FormCase& form, const std::string& then = "") {
  return std::string(enters(form), '\r') + then;
}

}  // namespace vok::key_script
