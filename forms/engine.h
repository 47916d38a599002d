// The mechanics every position form shares. A form is a table of steps on a
// screen image; run_form plays it from the wipe to the confirmation and plays
// it again until the applicant confirms.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "answers/answers.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"

namespace vok {

namespace engine {

// The cell between a tick box's brackets, and the flag it ticks.
struct Box {
  int x = 0, y = 0;
  Flag flag{};
};

// Where a text field's first character goes, its buffer, and the colour its
// typed text is shown in.
struct FieldPlace {
  int x = 0, y = 0;
  Text field{};
  int colour = 0;
};

enum class Kind : std::uint8_t {
  TickBoxes,  // Space toggles the box under the cursor, Enter moves to the next
  TextField,  // one field read with the line reader
  List,       // several fields after one prompt, every one always read
};

// Whether the step makes white current before its prompt. A step that follows
// the opening or a tick-box run may rely on the white still being current;
// after a field the field's colour is current, and the step must set white.
enum class White : std::uint8_t { StillCurrent, Set };

// The most boxes or fields a step holds (the text file writer's topics and
// qualification lines).
inline constexpr std::size_t kMaxTargets = 7;

struct Step {
  Kind kind{};
  White white{};
  std::string_view prompt;  // printed at column 1, row 24, blanks and all
  std::array<Box, kMaxTargets> box_cells{};
  std::array<FieldPlace, kMaxTargets> field_places{};
  std::size_t count = 0;

  constexpr std::span<const Box> boxes() const {
    return {box_cells.data(), kind == Kind::TickBoxes ? count : 0};
  }
  constexpr std::span<const FieldPlace> places() const {
    return {field_places.data(), kind == Kind::TickBoxes ? 0 : count};
  }
};

constexpr Step tick_boxes(White white, std::string_view prompt, std::initializer_list<Box> boxes) {
  if (boxes.size() == 0 || boxes.size() > kMaxTargets) throw "a tick-box run holds 1 to 7 boxes";
  Step s{Kind::TickBoxes, white, prompt};
  for (const Box& b : boxes) s.box_cells[s.count++] = b;
  return s;
}

constexpr Step text_field(White white, std::string_view prompt, FieldPlace place) {
  Step s{Kind::TextField, white, prompt};
  s.field_places[s.count++] = place;
  return s;
}

constexpr Step list(White white, std::string_view prompt, std::initializer_list<FieldPlace> places) {
  if (places.size() < 2 || places.size() > kMaxTargets) throw "a list holds 2 to 7 fields";
  Step s{Kind::List, white, prompt};
  for (const FieldPlace& p : places) s.field_places[s.count++] = p;
  return s;
}

// For compile-time checks of a form's prompts against their known lengths.
constexpr bool prompt_lengths_are(std::span<const Step> steps,
                                  std::initializer_list<std::size_t> lengths) {
  if (steps.size() != lengths.size()) return false;
  const std::size_t* want = lengths.begin();
  for (const Step& s : steps)
    if (s.prompt.size() != *want++) return false;
  return true;
}

// Space on a tick box: flips `flag` and prints the mark, or a blank, at the
// cursor in the current colour.
void toggle(Console& con, std::int16_t& flag);

// Runs the form until "Y" or "y" answers the confirmation; returns 1.
int run_form(Console& con, Answers& answers, const ScreenImage& image, std::span<const Step> steps);

}  // namespace engine

}  // namespace vok
