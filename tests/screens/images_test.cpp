// What holds for every one of the eight images.
#include <gtest/gtest.h>

#include "tests/screens/images.h"

namespace vok {

namespace {

bool in_logo(int x, int y) { return y >= 7 && y <= 16 && x >= 21 && x <= 60; }

TEST(Images, AreFullScreensWithBlinkClearOnBlackAndBlankBelowRow22) {
  for (const Image& image : kImages) {
    SCOPED_TRACE(image.name);
    EXPECT_EQ(image.image->size(), 4000u);
    const ScreenState s = load(image);
    for (int y = 1; y <= kRows; ++y) {
      for (int x = 1; x <= kColumns; ++x) {
        const std::uint8_t colour = s.colour(x, y);
        EXPECT_EQ(colour & 0x80, 0) << where(image, y, x, x) << ": blink set";
        const int background = (colour >> 4) & 7;
        const bool red_allowed = image.name == "OPENDATA" && in_logo(x, y);
        if (background != 0 && !(red_allowed && background == 4))
          ADD_FAILURE() << where(image, y, x, x) << ": background " << background;
      }
    }
    for (int y = 23; y <= 25; ++y) EXPECT_TRUE(blank(image, y, 1, kColumns));
  }
}

}  // namespace

}  // namespace vok
