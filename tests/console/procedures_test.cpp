#include <gtest/gtest.h>

#include <vector>

#include "console/bitz.h"
#include "tests/support/screen_text.h"
#include "tests/support/scripted_device.h"

namespace vok {

namespace {

class Procedures : public ::testing::Test {
 protected:
  ScriptedDevice device;
  Console con{device};
  const ScreenState& s() const { return con.state(); }
  void fill_screen(char c) {
    for (int y = 1; y <= kRows; ++y) {
      con.gotoxy(1, y);
      for (int x = 1; x <= kColumns; ++x) {
        if (y == kRows && x == kColumns) break;  // no scroll
        con.putch(c);
      }
    }
  }
};

TEST_F(Procedures, WaitCharGivesCharacterCodesAndScanCodes) {
  struct Case {
    std::vector<int> bytes;
    int code;
  };
  const Case cases[] = {
      {{'a'}, 'a'},   {{13}, 13},      {{0, 72}, 72}, {{'H'}, 72}, {{0, 80}, 80},
      {{'P'}, 80},    {{0, 32}, 32},   {{32}, 32},    {{0, 0}, 0}, {{0xFE}, 0xFE},
  };
  for (const Case& c : cases) {
    ScriptedDevice d;
    Console console{d};
    for (int b : c.bytes) d.key(b);
    EXPECT_EQ(WaitChar(console), c.code);
    EXPECT_EQ(d.keys_left(), 0u);
  }
}

TEST_F(Procedures, ClrupWipesUpwardOneRowEvery20ms) {
  fill_screen('#');
  con.textcolor(6);
  std::vector<int> blank_rows;  // rows blank at each wait
  device.on_wait = [&](const ScreenState& shown, unsigned ms) {
    EXPECT_EQ(ms, 20u);
    int blank = 0;
    for (int y = 1; y <= kRows; ++y)
      if (shown.ch(40, y) == ' ') ++blank;
    blank_rows.push_back(blank);
  };
  clrup(con);
  ASSERT_EQ(blank_rows.size(), 26u);
  for (int k = 0; k < 25; ++k) EXPECT_EQ(blank_rows[k], k + 1);
  EXPECT_EQ(blank_rows[25], 25);  // row 1 cleared a second time
  EXPECT_EQ(device.now(), 520u);
  EXPECT_EQ(con.wherex(), 1);
  EXPECT_EQ(con.wherey(), 1);
  EXPECT_EQ(s().colour(1, 1), 0x06);
  EXPECT_EQ(s().colour(80, 25), 0x06);
  EXPECT_EQ(s().attribute, 0x06);
}

TEST_F(Procedures, RevealRollsTheImageDownOneRowEvery20ms) {
  fill_screen('.');
  ScreenImage image;
  for (int i = 0; i < kCellBytes; i += 2) {
    image[i] = static_cast<std::uint8_t>('A' + (i / 160));
    image[i + 1] = static_cast<std::uint8_t>(0x10 + (i / 160) % 16);
  }
  con.gotoxy(33, 12);
  con.textcolor(2);
  std::vector<int> copied;
  device.on_wait = [&](const ScreenState& shown, unsigned ms) {
    EXPECT_EQ(ms, 20u);
    int rows = 0;
    while (rows < kRows && shown.ch(1, rows + 1) != '.') ++rows;
    copied.push_back(rows);
  };
  reveal(con, image);
  ASSERT_EQ(copied.size(), 26u);
  for (int i = 0; i <= 25; ++i) EXPECT_EQ(copied[i], i);
  EXPECT_EQ(s().cells, image);
  EXPECT_EQ(con.wherex(), 33);
  EXPECT_EQ(s().attribute, 0x02);
}

}  // namespace

}  // namespace vok
