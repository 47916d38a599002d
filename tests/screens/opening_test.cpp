// The intro image: slogan, the shaded block-art logo, the title line and the
// two credit lines in their framing.
#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "tests/screens/images.h"
#include "tests/support/screen_text.h"

namespace vok {

namespace {

const Image& intro() { return image("OPENDATA"); }

TEST(Opening, RowsAroundTheTextsAndTheLogoAreBlank) {
  for (int row : {1, 3, 4, 5, 6, 17, 21, 22, 23, 24, 25}) EXPECT_TRUE(blank(intro(), row, 1, kColumns));
}

TEST(Opening, SloganIsLightRedWithADarkGreyDash) {
  constexpr std::string_view kSlogan = "VoK - THe HoTTeST GoTHiC GRouP iN eXiSTeNCe";
  std::string colours;
  for (char c : kSlogan) colours += c == ' ' ? ' ' : 'C';
  colours[4] = '8';
  EXPECT_TRUE(cells_are(intro(), 2, 20, kSlogan, colours));
  EXPECT_TRUE(blank(intro(), 2, 1, 19));
  EXPECT_TRUE(blank(intro(), 2, 63, 80));
}

TEST(Opening, TitleLineRunsFromLightRedThroughRedToDarkGrey) {
  EXPECT_TRUE(cells_are(intro(), 18, 29, "-=≡ VoK aPPLiCaTioN ≡=-",
                        "84C CCC C4444448888 C48"));
  EXPECT_TRUE(blank(intro(), 18, 1, 28));
  EXPECT_TRUE(blank(intro(), 18, 52, 80));
}

struct Credit {
  int row;
  int first;
  int last;
};

TEST(Opening, CreditsShareTheTitlesFramingAndItsThreeColourRuns) {
  for (const Credit& c : {Credit{19, 26, 55}, Credit{20, 28, 53}}) {
    EXPECT_TRUE(cells_are(intro(), c.row, c.first, "-=≡ ", "84C "));
    EXPECT_TRUE(cells_are(intro(), c.row, c.last - 3, " ≡=-", " C48"));
    EXPECT_TRUE(blank(intro(), c.row, 1, c.first - 1));
    EXPECT_TRUE(blank(intro(), c.row, c.last + 1, 80));
    const ScreenState s = load(intro());
    EXPECT_NE(s.ch(c.first + 4, c.row), ' ') << "the text fills its columns";
    EXPECT_NE(s.ch(c.last - 4, c.row), ' ') << "the text fills its columns";
    std::string runs;  // each colour once, in the order of the text
    for (int x = c.first + 4; x <= c.last - 4; ++x) {
      if (s.ch(x, c.row) == ' ') continue;
      const char colour = fg(s.colour(x, c.row));
      if (runs.empty() || runs.back() != colour) runs += colour;
    }
    EXPECT_EQ(runs, "C48") << where(intro(), c.row, c.first, c.last) << ": "
                           << row_colours(s, c.row, c.first, c.last);
  }
}

TEST(Opening, TextLinesAreCentredToWithinOneCell) {
  const ScreenState s = load(intro());
  for (int row : {2, 18, 19, 20}) {
    int first = 1;
    int last = kColumns;
    while (first < kColumns && s.ch(first, row) == ' ') ++first;
    while (last > 1 && s.ch(last, row) == ' ') --last;
    const int left = first - 1;
    const int right = kColumns - last;
    EXPECT_LE(std::abs(left - right), 1) << "row " << row << ": " << left << " blank cells left, "
                                         << right << " right";
  }
}

// The logo's three letters, and where each stands.
struct Letter {
  std::string_view name;
  int first;
  int last;
};
constexpr Letter kLetters[] = {{"V", 21, 34}, {"o", 37, 43}, {"K", 46, 60}};

constexpr std::uint8_t kLightRedOnRed = 0x4C;
constexpr std::uint8_t kDarkGreyOnRed = 0x48;

// The place of a cell on red in the shading, from full light red (0) through
// plain red (4) to full dark grey (8); -1 for anything else on red.
int shade(std::uint8_t ch, std::uint8_t colour) {
  if (ch == ' ' && (colour == kLightRedOnRed || colour == kDarkGreyOnRed)) return 4;
  const std::string_view ramp = colour == kLightRedOnRed ? "█▓▒░" : "░▒▓█";
  const std::string glyph(cp437::glyph_utf8(ch));
  const auto at = ramp.find(glyph);
  if (at == std::string_view::npos || (colour != kLightRedOnRed && colour != kDarkGreyOnRed)) return -1;
  const int step = static_cast<int>(at / glyph.size());
  return colour == kLightRedOnRed ? step : 5 + step;
}

bool on_red(std::uint8_t colour) { return (colour >> 4) == 4; }

TEST(Opening, LogoIsDrawnInBlocksAndShadesOnlyInsideItsLetters) {
  const ScreenState s = load(intro());
  for (int y = 7; y <= 16; ++y) {
    EXPECT_TRUE(blank(intro(), y, 1, 20));
    EXPECT_TRUE(blank(intro(), y, 61, 80));
    for (int x : {35, 36, 44, 45}) {
      EXPECT_TRUE(blank(intro(), y, x, x)) << "between the letters";
      EXPECT_FALSE(on_red(s.colour(x, y))) << where(intro(), y, x, x);
    }
    for (int x = 21; x <= 60; ++x) {
      const std::uint8_t ch = s.ch(x, y);
      const std::uint8_t colour = s.colour(x, y);
      const std::string glyph(cp437::glyph_utf8(ch));
      const std::string place = where(intro(), y, x, x) + " '" + glyph + "'";
      if (on_red(colour)) {
        EXPECT_NE(shade(ch, colour), -1) << place << ": not in the shading";
      } else if (glyph == "▀") {
        EXPECT_EQ(colour, 0x04) << place;
      } else if (glyph == "▄" || glyph == "▌" || glyph == "▐") {
        EXPECT_TRUE(colour == 0x04 || colour == 0x08) << place << " in " << int{colour};
      } else if (glyph == "█") {
        EXPECT_TRUE(colour == 0x00 || colour == 0x04 || colour == 0x08 || colour == 0x0C) << place;
      } else {
        EXPECT_EQ(glyph, " ") << place;
      }
    }
  }
}

TEST(Opening, EachLetterSpansTheLogosRowsShadedFromUpperLeftToLowerRight) {
  const ScreenState s = load(intro());
  auto drawn = [&](int x, int y) {
    return on_red(s.colour(x, y)) || (s.ch(x, y) != ' ' && (s.colour(x, y) & 15) != 0);
  };
  for (const Letter& letter : kLetters) {
    SCOPED_TRACE(std::string("letter ") + std::string(letter.name));
    int light_top = 0, light_bottom = 0, dark_top = 0, dark_bottom = 0;
    for (int y = 7; y <= 16; ++y) {
      bool any = false;
      int previous = -1;
      std::string shades;
      for (int x = letter.first; x <= letter.last; ++x) {
        any = any || drawn(x, y);
        if (!on_red(s.colour(x, y))) continue;
        const int level = shade(s.ch(x, y), s.colour(x, y));
        shades += static_cast<char>('0' + level);
        EXPECT_GE(level, previous) << "row " << y << " shades " << shades;
        previous = level;
        if (level < 4) ++(y <= 11 ? light_top : light_bottom);
        if (level > 4) ++(y <= 11 ? dark_top : dark_bottom);
      }
      if (y == 7 || y == 16) {
        EXPECT_TRUE(any) << "the letter spans rows 7 to 16, row " << y << " is empty";
      }
    }
    EXPECT_GT(light_top, light_bottom) << "light red shrinks towards the bottom";
    EXPECT_GT(dark_bottom, dark_top) << "dark grey grows towards the bottom";
    int x = letter.first;
    while (!on_red(s.colour(x, 7))) ++x;
    EXPECT_LT(shade(s.ch(x, 7), s.colour(x, 7)), 4) << "upper left is light red";
    x = letter.last;
    while (!on_red(s.colour(x, 16))) --x;
    EXPECT_GT(shade(s.ch(x, 16), s.colour(x, 16)), 4) << "lower right is dark grey";
  }
}

}  // namespace

}  // namespace vok
