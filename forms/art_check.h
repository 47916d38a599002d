// A form's boxes and fields held against its screen's art. A tick box's cell
// holds a blank between "[" and "]"; a field's first cell stands just after a
// "[", with exactly the field's capacity of blanks before the "]". A flaw
// stops the build with a static_assert that names the cell.
#pragma once

#include <cstddef>
#include <span>

#include "console/screen.h"
#include "forms/engine.h"

namespace vok {

namespace engine {

struct ArtFlaw {
  enum Kind {
    none,
    box_not_on_brackets,      // no "[ ]" around the box's cell
    field_not_after_bracket,  // no "[" just before the field's first cell
    brackets_too_narrow,      // fewer blanks before the "]" than the capacity
    brackets_too_wide,        // no "]" just after the capacity's blanks
  };
  Kind kind = none;
  int x = 0;
  int y = 0;
};

constexpr std::uint8_t art_glyph(const ScreenImage& image, int x, int y) {
  return image[static_cast<std::size_t>(ScreenState::offset(x, y))];
}

constexpr ArtFlaw box_flaw(const ScreenImage& image, int x, int y) {
  if (x < 2 || x > kColumns - 1 || art_glyph(image, x - 1, y) != '[' ||
      art_glyph(image, x, y) != ' ' || art_glyph(image, x + 1, y) != ']')
    return {ArtFlaw::box_not_on_brackets, x, y};
  return {};
}

constexpr ArtFlaw field_flaw(const ScreenImage& image, int x, int y, int capacity) {
  if (x < 2 || x > kColumns || art_glyph(image, x - 1, y) != '[')
    return {ArtFlaw::field_not_after_bracket, x, y};
  for (int i = 0; i < capacity; ++i)
    if (x + i > kColumns || art_glyph(image, x + i, y) != ' ')
      return {ArtFlaw::brackets_too_narrow, x, y};
  if (x + capacity > kColumns || art_glyph(image, x + capacity, y) != ']')
    return {ArtFlaw::brackets_too_wide, x, y};
  return {};
}

// The first flaw of a form's steps on its image.
constexpr ArtFlaw steps_flaw(const ScreenImage& image, std::span<const Step> steps) {
  for (const Step& s : steps) {
    for (const Box& b : s.boxes())
      if (const ArtFlaw f = box_flaw(image, b.x, b.y); f.kind != ArtFlaw::none) return f;
    for (const FieldPlace& p : s.places())
      if (const ArtFlaw f = field_flaw(image, p.x, p.y, info(p.field).capacity());
          f.kind != ArtFlaw::none)
        return f;
  }
  return {};
}

// For a static_assert: true, or the build stops saying what is wrong where.
template <ArtFlaw flaw>
consteval bool fits_the_art() {
  static_assert(flaw.kind != ArtFlaw::box_not_on_brackets, "a tick box is not on a \"[ ]\"");
  static_assert(flaw.kind != ArtFlaw::field_not_after_bracket,
                "a field does not start just after a \"[\"");
  static_assert(flaw.kind != ArtFlaw::brackets_too_narrow,
                "a field's brackets hold fewer blanks than its capacity");
  static_assert(flaw.kind != ArtFlaw::brackets_too_wide,
                "a field's brackets hold more blanks than its capacity");
  static_assert(flaw.x == 0, "the column at fault");
  static_assert(flaw.y == 0, "the row at fault");
  return true;
}

}  // namespace engine

}  // namespace vok
