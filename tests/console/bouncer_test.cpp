/*
 * Checks the path of the text that WaitEnter() moves over the screen until a key comes. The
 * fixture fills the screen with a pattern and hooks the device's waits, so that each 80 ms step
 * adds the place of the text to steps. A test sets the time of its key, calls WaitEnter() and
 * compares steps with the rows given to path(). The screen must also come back as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/bitz.h"
#include "tests/support/screen_text.h"
#include "tests/support/scripted_device.h"

namespace vok {

namespace {

constexpr std::string_view kText = "-= PReSS Da KeY =-";

// The column of each row, rows 1 to 24.
constexpr int kColumnOfRow[25] = {0,  2,  5,  7,  10, 12, 15, 17, 20, 22, 25, 27, 30,
                                  32, 35, 37, 40, 42, 45, 47, 50, 52, 55, 57, 60};

class Bouncer : public ::testing::Test {
 protected:
  ScriptedDevice device;
  Console con{device};
  ScreenImage image{};
  std::vector<std::pair<int, int>> steps;  // (row, column) shown at each 80 ms wait

  void SetUp() override {
    // Characters and colours repeat at different intervals, so cells put back in the wrong place
    // are likely to differ from the image. The red background also keeps the pattern apart from
    // the text's 0x04.
    for (int i = 0; i < kCellBytes; i += 2) {
      image[i] = static_cast<std::uint8_t>(0xB0 + (i / 2) % 3);  // shades, so no text matches
      image[i + 1] = static_cast<std::uint8_t>(0x40 | ((i / 2) % 16));
    }
    con.puttext(1, 1, 80, 25, image.data());
    device.on_wait = [this](const ScreenState& shown, unsigned ms) {
      ASSERT_EQ(ms, 80u);
      std::vector<std::pair<int, int>> found;
      for (int y = 1; y <= kRows; ++y) {
        for (int x = 1; x + 17 <= kColumns; ++x) {
          bool match = true;
          for (int i = 0; i < 18 && match; ++i) match = shown.ch(x + i, y) == kText[i];
          if (match) found.emplace_back(y, x);
        }
      }
      // A failed check leaves only this callback, so the step goes unrecorded and the comparison
      // of paths fails as well.
      ASSERT_EQ(found.size(), 1u) << "the text shows once at every step";
      const auto [y, x] = found[0];
      for (int i = 0; i < 18; ++i) ASSERT_EQ(shown.colour(x + i, y), 0x04) << "red on the start-up black";
      steps.push_back(found[0]);
    };
  }

  // Both ends of a run are included, and a run may go up or down: {1, 4} gives rows 1, 2, 3, 4 and
  // {24, 24} gives row 24 once. A turning row named in two runs appears twice, as it does on the
  // screen.
  static std::vector<std::pair<int, int>> path(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<std::pair<int, int>> out;
    for (auto [from, to] : runs)
      for (int r = from;; r += from <= to ? 1 : -1) {
        out.emplace_back(r, kColumnOfRow[r]);
        if (r == to) break;
      }
    return out;
  }
};

TEST_F(Bouncer, RunsDownAndUpTheDiagonalTurningOnRows24And1) {
  device.at(80 * 48 + 40).key('x');  // first seen at the 49th step, row 1 again
  EXPECT_EQ(WaitEnter(con), 'x');
  EXPECT_EQ(steps, path({{1, 24}, {24, 1}, {1, 1}, {24, 24}}));
  EXPECT_EQ(con.state().cells, image);
  EXPECT_EQ(con.state().attribute & 15, 4);
}

TEST_F(Bouncer, AKeyInTheDownPassShowsRow24OnceBeforeReturning) {
  // At 241 ms the fourth step is being shown, which lasts from 240 to 320 ms, so the key is
  // noticed after row 4.
  device.at(80 * 3 + 1).key('k');
  EXPECT_EQ(WaitEnter(con), 'k');
  EXPECT_EQ(steps, path({{1, 4}, {24, 24}}));
  EXPECT_EQ(device.keys_left(), 0u);
}

TEST_F(Bouncer, AKeyInTheUpPassReturnsAfterTheCurrentStep) {
  // The down pass takes 24 steps, or 1920 ms. At 2081 ms the 27th step is on, row 22 of the way
  // up, and it is the last.
  device.at(80 * 26 + 1).key('u');
  EXPECT_EQ(WaitEnter(con), 'u');
  EXPECT_EQ(steps, path({{1, 24}, {24, 22}}));
}

TEST_F(Bouncer, AKeyAlreadyWaitingStillGivesRows1And24) {
  device.key(13);
  EXPECT_EQ(WaitEnter(con), 13);
  EXPECT_EQ(steps, path({{1, 1}, {24, 24}}));
  EXPECT_EQ(con.state().cells, image);  // row 25 came back with row 24's save
}

TEST_F(Bouncer, TakesOnlyTheFirstByteOfAnExtendedKey) {
  // An extended key arrives as two bytes, 0 and then the scan code; the 72 stays queued for the
  // next getch().
  device.ext(72);
  EXPECT_EQ(WaitEnter(con), 0);
  EXPECT_EQ(device.keys_left(), 1u);
  EXPECT_EQ(con.getch(), 72);
}

}  // namespace

}  // namespace vok
