// The choice of positions on the details screen: where its rows stand for
// any number of positions, and how a row is lettered.
#include "screens/choice.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_text.h"

namespace vok {

namespace {

using screens::choice_row;

TEST(Choice, RowsStandTwoApartWhileTheyFitAboveTheBorderThenOneApart) {
  struct Case {
    std::size_t i, n;
    int row;
  };
  const Case cases[] = {
      {0, 1, 10}, {0, 6, 10}, {1, 6, 12}, {5, 6, 20},  // two apart: the last on row 20
      {0, 7, 10}, {1, 7, 11}, {6, 7, 16},              // seven do not fit two apart
      {11, 12, 21},                                    // twelve fill rows 10 to 21
  };
  for (const Case& c : cases) EXPECT_EQ(choice_row(c.i, c.n), c.row) << c.i << " of " << c.n;
  EXPECT_EQ(screens::kMostChoices, 12u);
}

constexpr screens::ChoiceLabels kSeven{{"CoDeR", "MuSiCiaN", "aNSi aRTiST", "VGa aRTiST", "DiSTRo SiTe",
                                        "TXTFiLE WRiTeR", "3D aRTiST"},
                                       7};
constexpr ScreenImage kSevenImage = screens::compose<kSeven>();

TEST(Choice, EachRowIsItsLabelRightAlignedBeforeAColonAndATickBox) {
  ScreenState s;
  s.cells = kSevenImage;
  struct Case {
    int row;
    int first;
    std::string text;
    std::string colours;  // a hex digit a cell, ' ' for a blank's own grey
  };
  const Case cases[] = {
      {10, 16, "CoDeR : [ ]", "7F7F7 F 7F7"},
      {15, 7, "TXTFiLE WRiTeR : [ ]", "7F7F7F7 F7F7F7 F 7F7"},
      {16, 12, "3D aRTiST : [ ]", "7F 7F7F7F F 7F7"},
  };
  for (const Case& c : cases) {
    const int last = c.first + static_cast<int>(c.text.size()) - 1;
    EXPECT_EQ(row_text(s, c.row, c.first - 1, last + 1), " " + c.text + " ") << c.row;
    std::string colours = row_colours(s, c.row, c.first, last);
    for (std::size_t i = 0; i < c.text.size(); ++i)
      if (c.text[i] == ' ' && !(c.text[i - 1] == '[')) colours[i] = ' ';
    EXPECT_EQ(colours, c.colours) << c.row;
  }
  EXPECT_EQ(row_text(s, 17, 1, 80), std::string(80, ' ')) << "nothing below the last row";
}

}  // namespace

}  // namespace vok
