// The frame that the seven form images share: banner, outer border, divider,
// inner rules and credit line, with the divider's two layouts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "console/cp437.h"
#include "tests/screens/images.h"
#include "tests/support/screen_text.h"

namespace vok {

namespace {

// The glyph is a view of a string literal, which lasts for the whole program, so a Grid can be
// returned without copying any text.
struct Cell {
  std::string_view glyph;
  char colour;  // ' ' for a blank, whose colour does not show
};

// Expected cells by (column, row).
using Grid = std::map<std::pair<int, int>, Cell>;

// One glyph repeated in one colour from column `first` to column `last`, both included.
struct Run {
  int row;
  int first;
  int last;
  std::string_view glyph;
  char colour;
};

// Overwrites cells that are already in the grid. frame() relies on this: it lays down blanks first
// and draws over them.
void add(Grid& grid, const Run& run) {
  for (int x = run.first; x <= run.last; ++x) grid[{x, run.row}] = {run.glyph, run.colour};
}

// These cells are expected to be blank, which differs from leaving them out of the grid: cells
// left out are not compared.
void add_blank(Grid& grid, int row, int first, int last) { add(grid, {row, first, last, " ", ' '}); }

constexpr std::string_view kBanner = "■─*──[VoK aPPLiCaTioN GeNeRaToR]──*─■";
// By the banner's table: marks, rules, stars and brackets, then the lettering
// in dark grey at both ends, light grey, and white in the middle.
constexpr std::string_view kBannerColours = "FC4CC4887 77FFFFFFFFF FFFF777884CC4CF";

// Columns that no run covers stay blank, such as 32 to 34 in row 2. The two borders are not mirror
// images: row 2 has a dot in column 39, row 22 in column 41.
constexpr Run kBorders[] = {
    {2, 1, 1, "┌", 'F'},   {2, 2, 4, "─", 'F'},   {2, 5, 13, "─", 'D'},  {2, 14, 31, "─", '5'},
    {2, 35, 35, "∙", '5'}, {2, 39, 39, "∙", '5'}, {2, 47, 47, "∙", '5'}, {2, 53, 53, "∙", '5'},
    {2, 57, 71, "─", '5'}, {2, 72, 77, "─", 'D'}, {2, 78, 79, "─", 'F'}, {2, 80, 80, "┐", 'F'},
    {22, 1, 1, "└", 'F'},   {22, 2, 4, "─", 'F'},   {22, 5, 13, "─", 'D'},  {22, 14, 31, "─", '5'},
    {22, 35, 35, "∙", '5'}, {22, 41, 41, "∙", '5'}, {22, 48, 48, "∙", '5'}, {22, 55, 55, "∙", '5'},
    {22, 57, 70, "─", '5'}, {22, 71, 74, "─", 'D'}, {22, 75, 79, "─", 'F'}, {22, 80, 80, "┘", 'F'},
};

// Columns 1 and 80 alike, rows 3 to 21; the gaps are blank.
constexpr Run kSides[] = {
    {3, 0, 0, "│", 'F'},  {4, 0, 0, "│", 'F'},  {5, 0, 0, "│", 'D'},  {6, 0, 0, "│", 'D'},
    {7, 0, 0, " ", ' '},  {8, 0, 0, "│", '5'},  {9, 0, 0, "│", '5'},  {10, 0, 0, "│", '5'},
    {11, 0, 0, " ", ' '}, {12, 0, 0, "∙", '5'}, {13, 0, 0, " ", ' '}, {14, 0, 0, " ", ' '},
    {15, 0, 0, "∙", '5'}, {16, 0, 0, " ", ' '}, {17, 0, 0, "│", '5'}, {18, 0, 0, "│", '5'},
    {19, 0, 0, "│", 'D'}, {20, 0, 0, "│", 'D'}, {21, 0, 0, "│", 'D'},
};

struct DividerRow {
  int row;
  std::string_view details_glyph;
  char details_colour;
  std::string_view position_glyph;
  char position_colour;
};
// The layouts differ where rules meet the divider: the cross stands in row 7 for details and in
// row 4 for positions, and only details has a branch in row 14.
constexpr DividerRow kDivider[] = {
    {3, "│", '5', "│", '5'},  {4, "│", '5', "┼", '7'},  {5, "│", 'D', "│", 'D'},
    {6, "│", 'D', "│", 'D'},  {7, "┼", '7', "│", '5'},  {8, "│", 'D', "│", '5'},
    {9, "│", 'D', "│", '5'},  {10, "│", 'D', "│", '5'}, {11, "│", 'D', "│", '5'},
    {12, "│", 'D', "│", 'D'}, {13, "│", 'D', "│", 'D'}, {14, "├", '7', "│", '7'},
    {15, "│", 'D', "│", 'D'}, {16, "│", 'D', "│", 'D'}, {17, "│", '5', "│", '5'},
    {18, "│", '5', "│", '5'}, {19, "│", '5', "│", '5'}, {20, "├", '7', "├", '7'},
    {21, "│", '5', "│", '5'},
};

enum class Layout { details, position };

// Draws the rule from column 3 to 43. With title_tail, columns 6 and 7 get no entry at all and so
// are not compared.
void add_cross_rule(Grid& grid, int row, bool title_tail) {
  add(grid, {row, 3, 3, "∙", '5'});
  if (!title_tail) add_blank(grid, row, 4, 7);
  else add_blank(grid, row, 4, 5);  // columns 6 and 7 carry the VGA title
  add(grid, {row, 8, 31, "─", '5'});
  add(grid, {row, 32, 40, "─", 'D'});
  add(grid, {row, 41, 43, "─", 'F'});
}

Grid frame(Layout layout, bool title_tail) {
  Grid grid;
  // Has to come before the banner and borders, which then replace the blanks they cover.
  for (int row : {1, 2, 22}) add_blank(grid, row, 1, kColumns);
  std::size_t i = 0;
  // `at` counts bytes and `i` counts glyphs, because a glyph such as ■ takes three bytes in UTF-8.
  // The first glyph spans bytes 0 to 2 and goes to column 24, the second starts at byte 3 and goes
  // to column 25.
  for (std::size_t at = 0; at < kBanner.size(); ++i) {
    const std::size_t from = at;
    cp437::next_utf8(kBanner, at);
    // A blank in the colours marks a space between words, already in the grid as a blank.
    if (kBannerColours[i] != ' ')
      add(grid, {1, 24 + static_cast<int>(i), 24 + static_cast<int>(i), kBanner.substr(from, at - from),
                 kBannerColours[i]});
  }
  for (const Run& run : kBorders) add(grid, run);
  // The columns in kSides are 0 and unused; each entry is drawn in columns 1 and 80 instead.
  for (const Run& side : kSides) {
    add(grid, {side.row, 1, 1, side.glyph, side.colour});
    add(grid, {side.row, 80, 80, side.glyph, side.colour});
  }
  for (const DividerRow& d : kDivider) {
    if (layout == Layout::details) add(grid, {d.row, 44, 44, d.details_glyph, d.details_colour});
    else add(grid, {d.row, 44, 44, d.position_glyph, d.position_colour});
  }
  add(grid, {20, 45, 47, "─", 'F'});
  add(grid, {20, 48, 56, "─", 'D'});
  add(grid, {20, 57, 74, "─", '5'});
  add_blank(grid, 20, 75, 77);
  add(grid, {20, 78, 78, "∙", '5'});
  add_blank(grid, 20, 79, 79);
  if (layout == Layout::details) {
    add_cross_rule(grid, 7, false);
    add(grid, {14, 45, 47, "─", 'F'});
    add(grid, {14, 48, 56, "─", 'D'});
    add(grid, {14, 57, 74, "─", '5'});
    // Reaches column 80, where the border has a gap in this row anyway.
    add_blank(grid, 14, 75, 80);
  } else {
    add_cross_rule(grid, 4, title_tail);
    add(grid, {3, 3, 3, "■", 'C'});
  }
  return grid;
}

TEST(Frame, IsTheSameInTheSevenFormImages) {
  for (std::size_t i = kFirstForm; i < kImages.size(); ++i) {
    const Image& image = kImages[i];
    SCOPED_TRACE(image.name);
    const Layout layout = i < kFirstPosition ? Layout::details : Layout::position;
    const ScreenState s = load(image);
    // Only places in the grid are compared, so the content of the forms does not matter here.
    for (const auto& [place, cell] : frame(layout, image.name == "VGADATA")) {
      const auto [x, y] = place;
      const std::string glyph = row_text(s, y, x, x);
      // For an expected blank the colour found is replaced by ' ', so that any colour passes.
      const char colour = cell.colour == ' ' ? ' ' : fg(s.colour(x, y));
      if (glyph != cell.glyph || colour != cell.colour)
        ADD_FAILURE() << where(image, y, x, x) << ": expected '" << cell.glyph << "' in "
                      << cell.colour << ", found '" << glyph << "' in " << fg(s.colour(x, y));
    }
  }
}

TEST(Frame, CreditLineIsLetteredGreyThenWhiteAndTheSameInAll) {
  // The details screen is the reference for the text and colours of the credit in every form.
  const ScreenState first = load(image("MAINDATA"));
  for (std::size_t i = kFirstForm; i < kImages.size(); ++i) {
    const Image& image = kImages[i];
    SCOPED_TRACE(image.name);
    EXPECT_TRUE(blank(image, 21, 45, 46));
    EXPECT_TRUE(blank(image, 21, 77, 79));
    const ScreenState s = load(image);
    EXPECT_NE(s.ch(47, 21), ' ') << "the credit starts in column 47";
    EXPECT_NE(s.ch(76, 21), ' ') << "the credit ends in column 76";
    bool grey = true;
    for (int x = 47; x <= 76; ++x) {
      // Blanks do not flip `grey`, so the alternation carries on across words.
      if (s.ch(x, 21) == ' ') continue;
      EXPECT_EQ(fg(s.colour(x, 21)), grey ? '7' : 'F') << where(image, 21, x, x);
      grey = !grey;
    }
    // Text is compared with its margins, colours only from the first to the last column of the
    // credit.
    EXPECT_EQ(row_text(s, 21, 45, 79), row_text(first, 21, 45, 79));
    EXPECT_EQ(row_colours(s, 21, 47, 76), row_colours(first, 21, 47, 76));
  }
}

}  // namespace

}  // namespace vok
