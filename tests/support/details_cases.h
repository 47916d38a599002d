// The personal details as an applicant meets them, in the order they are
// asked: each prompt, the field's first cell, the colour typed text takes
// and how many characters it holds. Written out from the details screen,
// apart from the program's own tables; a detail the file keeps holds what
// its width in the file (file_layout.h) leaves beside the padding.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "tests/support/file_layout.h"

namespace vok {

struct DetailCase {
  std::string_view name;  // the program's name for it
  // The prompt on the bottom row says the capacity between these.
  std::string_view prompt_before;
  std::string_view prompt_after;
  int x, y;               // the field's first character
  std::uint8_t colour;    // of what is typed; the next prompt is written in it
  std::size_t capacity;

  std::string prompt() const {
    return std::string(prompt_before) + std::to_string(capacity) + std::string(prompt_after);
  }
};

inline constexpr std::array<DetailCase, 4> kDetailCases{{
    {"name", "eNTeR YoUR NaMe, MaX ", " CHaRS", 18, 3, RED, file_layout::capacity("name")},
    {"handle", "eNTeR YoUR HaNDLe, MaX ", " CHaRS", 18, 4, LIGHTRED, file_layout::capacity("handle")},
    {"age", "eNTeR YoUR aGe, MaX ", " DiGiTS   ", 18, 5, DARKGRAY, file_layout::capacity("age")},
    // Asked for, never written.
    {"number", "eNTeR YoUR VoiCe FoNe NUMBeR, MaX ", " CHaRS", 18, 6, LIGHTGRAY, 24},
}};

// The detail named `name`.
constexpr const DetailCase& detail_case(std::string_view name) {
  for (const DetailCase& each : kDetailCases)
    if (each.name == name) return each;
  throw std::invalid_argument("no such detail");
}

}  // namespace vok
