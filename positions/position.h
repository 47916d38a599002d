// What describes a position: its tick box in the choice, its form and its
// section of the application file. Each position's own header (coder.h, ...)
// holds one, beside its fields; the table of positions lists them.
#pragma once

#include <span>
#include <string_view>

#include "answers/fields.h"
#include "console/screen.h"
#include "forms/engine.h"
#include "forms/right_panel.h"
#include "writers/layout.h"

namespace vok {

struct Position {
  std::string_view name;        // the section's short name, as messages give it
  Flag flag;                    // ticked in the choice; the reader's JSON names the section by it
  std::string_view label;       // its row in the choice of positions
  std::string_view word;        // the position in a word, as the reader's table lists it
  std::string_view image_name;  // as vok-screenshot and the tests name the form's image
  const ScreenImage* image;
  std::span<const engine::Step> form;
  std::span<const Item> section;  // written when `flag` is 1
};

}  // namespace vok
