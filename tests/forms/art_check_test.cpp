/*
 * Holds field and box positions against the brackets drawn in screen art, through
 * engine::field_flaw and engine::box_flaw. A case lays one string on row 3, so string index i
 * stands in column i + 1 and positions can be counted off the literal. Two parameterised suites
 * then compare the flaw returned with the one wanted.
 */
#include "forms/art_check.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vok {

namespace {

using engine::ArtFlaw;

// Row 3 of an otherwise blank image holds `art` from column 1 on.
ScreenImage image_with_row_3(std::string_view art) {
  // Zero-initialised: the other rows and the attribute bytes stay 0, as the loops below write
  // character bytes of row 3 alone.
  ScreenImage image{};
  for (int x = 1; x <= kColumns; ++x)
    image[static_cast<std::size_t>(ScreenState::offset(x, 3))] = ' ';
  for (std::size_t i = 0; i < art.size(); ++i)
    image[static_cast<std::size_t>(ScreenState::offset(static_cast<int>(i) + 1, 3))] =
        static_cast<std::uint8_t>(art[i]);
  return image;
}

struct FieldCase {
  std::string_view art;
  int x;
  int capacity;
  ArtFlaw::Kind want;
};

class FieldOnArt : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldOnArt, IsHeldAgainstItsBrackets) {
  const FieldCase& c = GetParam();
  const ArtFlaw f = engine::field_flaw(image_with_row_3(c.art), c.x, 3, c.capacity);
  EXPECT_EQ(f.kind, c.want) << c.art;
  if (c.want != ArtFlaw::none) {
    EXPECT_EQ(f.x, c.x);
    EXPECT_EQ(f.y, 3);
  }
}

// In "ab [   ] cd" the bracket is in column 4 and the blanks in 5 to 7, so x 5 with capacity 3
// fits exactly; capacity 4 is too narrow and 2 too wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldOnArt,
    ::testing::Values(FieldCase{"ab [   ] cd", 5, 3, ArtFlaw::none},
                      FieldCase{"ab [   ] cd", 6, 2, ArtFlaw::field_not_after_bracket},
                      FieldCase{"ab [   ] cd", 5, 4, ArtFlaw::brackets_too_narrow},
                      FieldCase{"ab [   ] cd", 5, 2, ArtFlaw::brackets_too_wide},
                      FieldCase{"ab (   ] cd", 5, 3, ArtFlaw::field_not_after_bracket},
                      FieldCase{"[ ]", 1, 1, ArtFlaw::field_not_after_bracket}));

struct BoxCase {
  std::string_view art;
  int x;
  ArtFlaw::Kind want;
};

class BoxOnArt : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxOnArt, StandsOnATickBox) {
  const BoxCase& c = GetParam();
  EXPECT_EQ(engine::box_flaw(image_with_row_3(c.art), c.x, 3).kind, c.want)
      << c.art << " at " << c.x;
}

// In "x : [ ]" column 6 is the blank between the brackets and 5 the bracket itself. A filled box
// or one two blanks wide is refused too.
INSTANTIATE_TEST_SUITE_P(Cases, BoxOnArt,
                         ::testing::Values(BoxCase{"x : [ ]", 6, ArtFlaw::none},
                                           BoxCase{"x : [ ]", 5, ArtFlaw::box_not_on_brackets},
                                           BoxCase{"x : [x]", 6, ArtFlaw::box_not_on_brackets},
                                           BoxCase{"x : [  ]", 6, ArtFlaw::box_not_on_brackets},
                                           BoxCase{"[ ]", 1, ArtFlaw::box_not_on_brackets}));

}  // namespace

}  // namespace vok
