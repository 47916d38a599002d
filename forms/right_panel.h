// The lists of the right panel. The panel stands alike on the position forms
// that have it, but for the fields its lines fill.
#pragma once

#include <string_view>

#include "forms/engine.h"

namespace vok {

namespace right_panel {

// Other groups the applicant has been in: rows 5 to 7. The prompt differs
// from form to form.
constexpr engine::Step groups(std::string_view prompt, Text a, Text b, Text c) {
  return engine::list(engine::White::Set, prompt, {{46, 5, a, 4}, {46, 6, b, 12}, {46, 7, c, 8}});
}

// Releases the group may know: rows 11 to 13.
constexpr engine::Step releases(Text a, Text b, Text c) {
  return engine::list(engine::White::Set,
                      "LiST aNY oF YoUR ReLeaSeS THaT We MiGHT HaVe HeaRD oF, 3 LiNeS  ",
                      {{46, 11, a, 7}, {46, 12, b, 15}, {46, 13, c, 7}});
}

// Ideas for the group: rows 17 to 19, on every position form.
constexpr engine::Step ideas(Text a, Text b, Text c) {
  return engine::list(engine::White::Set,
                      "LiST aNY iDeaS YoU HaVe FoR VoK, 3 LiNeS                       ",
                      {{46, 17, a, 8}, {46, 18, b, 12}, {46, 19, c, 4}});
}

}  // namespace right_panel

}  // namespace vok
