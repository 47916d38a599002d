#include "forms/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/screen_text.h"
#include "tests/support/scripted_device.h"

namespace vok {

namespace {

using namespace engine;

constexpr int kBoxX = 10, kBoxY = 5;

// The fields of these tests' forms, described as a position describes its own.
constexpr FlagInfo kTicked{"ticked"};
constexpr TextInfo kFirst = answer("first", 25);
constexpr TextInfo kSecond = answer("second", 7);
constexpr Flag kFlags[] = {kTicked};
constexpr Text kTexts[] = {kFirst, kSecond};
constexpr AnswerPlan kPlan{kFlags, kTexts};

// An image with something in every cell, but blank in the box's cell as the
// form images are.
ScreenImage pattern_image() {
  ScreenImage image{};
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) {
      image[ScreenState::offset(x, y)] = static_cast<std::uint8_t>('a' + (x + y) % 26);
      image[ScreenState::offset(x, y) + 1] = static_cast<std::uint8_t>(0x10 * (y % 8) + x % 16);
    }
  image[ScreenState::offset(kBoxX, kBoxY)] = ' ';
  image[ScreenState::offset(kBoxX, kBoxY) + 1] = 0x0F;
  return image;
}

std::string text_of(const Answers& a, Text t) {
  const auto f = a.field(t);
  return std::string(f.begin() + 2, f.begin() + 2 + f[1]);
}

class Engine : public ::testing::Test {
 protected:
  Engine() { answers.store_limits(); }

  int run(std::span<const Step> steps) { return run_form(con, answers, image, steps); }

  ScriptedDevice device;
  Console con{device};
  Answers answers{kPlan};
  const ScreenImage image = pattern_image();
  const Step one_box[1] = {
      tick_boxes(White::StillCurrent, "TiCK iT", {{kBoxX, kBoxY, kTicked}})};
};

TEST_F(Engine, OpensWithTheWipeThenTheImageThenAWhitePromptAndRedrawsOnARerunWithItsTicks) {
  con.textcolor(2);
  con.cprintf(std::string(300, '#'));
  std::vector<bool> blank_at_wait;
  device.on_wait = [&](const ScreenState& shown, unsigned) {
    bool blank = true;
    for (int y = 1; y <= kRows; ++y) blank = blank && row_text(shown, y) == std::string(80, ' ');
    blank_at_wait.push_back(blank);
  };
  std::vector<ScreenState> at_read;
  device.on_read = [&](const ScreenState& shown) { at_read.push_back(shown); };
  device.key(' ').enter().key('n').enter().key('Y');

  EXPECT_EQ(run(one_box), 1);

  ASSERT_EQ(blank_at_wait.size(), 104u);  // wipe and reveal, 26 waits each, twice
  EXPECT_TRUE(blank_at_wait[25]) << "the wipe ends before the reveal";
  EXPECT_FALSE(blank_at_wait[27]);
  ASSERT_EQ(at_read.size(), 5u);
  // The rerun's image shows the box ticked in the first run, marked in white.
  ScreenImage marked = image;
  marked[ScreenState::offset(kBoxX, kBoxY)] = 0xFE;
  marked[ScreenState::offset(kBoxX, kBoxY) + 1] = WHITE;
  for (const auto& [first_read, want] : {std::pair{0u, image}, std::pair{3u, marked}}) {
    const ScreenState& s = at_read[first_read];
    EXPECT_EQ(row_text(s, 24, 1, 7), "TiCK iT");
    EXPECT_EQ(row_colours(s, 24, 1, 7), "FFFFFFF");
    ScreenImage without_prompt = s.cells;
    std::copy_n(image.begin() + ScreenState::offset(1, 24), 14,
                without_prompt.begin() + ScreenState::offset(1, 24));
    EXPECT_EQ(without_prompt, want) << "read " << first_read;
    EXPECT_EQ(s.x, kBoxX);
    EXPECT_EQ(s.y, kBoxY);
  }
  EXPECT_EQ(row_text(at_read[1], kBoxY, kBoxX, kBoxX), "■");
  EXPECT_EQ(answers.flag(kTicked), 1) << "kept through the rerun";
}

TEST_F(Engine, ATickBoxTogglesOnSpaceOnlyAndKeepsTheCursorOnItsCell) {
  struct Case {
    const char* what;
    std::vector<int> keys;  // before the Enter that leaves the box
    int flag;
    const char* cell;
  };
  const Case cases[] = {
      {"Enter alone", {}, 0, " "},
      {"Space", {' '}, 1, "■"},
      {"Space twice", {' ', ' '}, 0, " "},
      {"Space three times", {' ', ' ', ' '}, 1, "■"},
      {"Alt+D, whose scan code is Space's", {0, 32}, 1, "■"},
      {"letters, digits, Tab, Esc, Backspace", {'a', 'Z', '1', 9, 27, 8}, 0, " "},
      {"cursor keys and F1", {0, 72, 0, 75, 0, 80, 0, 77, 0, 59}, 0, " "},
      {"the letters of the cursor keys' scan codes", {'H', 'K', 'P'}, 0, " "},
  };
  for (const Case& c : cases) {
    ScriptedDevice d;
    Console console{d};
    Answers a{kPlan};
    std::vector<ScreenState> at_read;
    d.on_read = [&](const ScreenState& shown) { at_read.push_back(shown); };
    for (int k : c.keys) d.key(k);
    d.enter().key('Y');
    run_form(console, a, image, one_box);
    EXPECT_EQ(a.flag(kTicked), c.flag) << c.what;
    EXPECT_EQ(at_read.size(), c.keys.size() + 2) << c.what;
    if (at_read.size() != c.keys.size() + 2) continue;
    for (std::size_t i = 0; i + 1 < at_read.size(); ++i) {
      EXPECT_EQ(at_read[i].x, kBoxX) << c.what << ", read " << i;
      EXPECT_EQ(at_read[i].y, kBoxY) << c.what << ", read " << i;
    }
    const ScreenState& left = at_read[at_read.size() - 2];  // as Enter is read
    EXPECT_EQ(row_text(left, kBoxY, kBoxX, kBoxX), c.cell) << c.what;
    if (c.flag == 1) {
      EXPECT_EQ(left.colour(kBoxX, kBoxY) & 15, 15) << c.what;
    }
  }
}

TEST_F(Engine, APromptTakesTheFieldsColourUnlessTheStepSetsWhite) {
  struct Case {
    White white;
    const char* colours;  // of the second prompt and of the mark
  };
  for (const Case& c : {Case{White::StillCurrent, "CCCCCC"}, Case{White::Set, "FFFFFF"}}) {
    ScriptedDevice d;
    Console console{d};
    Answers a{kPlan};
    a.store_limits();
    const Step steps[] = {
        text_field(White::Set, "FiRST", {20, 10, kFirst, 12}),
        tick_boxes(c.white, "SeCoND", {{kBoxX, kBoxY, kTicked}}),
    };
    ScreenState at_box;
    d.on_read = [&](const ScreenState& shown) { at_box = shown; };
    d.type("ab").enter().key(' ').enter();
    EXPECT_THROW(run_form(console, a, image, steps), ScriptEnded);
    EXPECT_EQ(row_colours(at_box, 24, 1, 6), c.colours);
    EXPECT_EQ(row_colours(at_box, kBoxY, kBoxX, kBoxX), std::string(1, c.colours[0]));
    EXPECT_EQ(row_colours(at_box, 10, 20, 21), "CC");
  }
}

TEST_F(Engine, APromptIsPrintedOverTheOneBeforeWithoutClearingTheRow) {
  const Step steps[] = {
      text_field(White::Set, "a LoNGeR FiRST PRoMPT", {20, 10, kFirst, 12}),
      text_field(White::Set, "SHoRT", {20, 11, kSecond, 7}),
  };
  ScreenState at_read;
  device.on_read = [&](const ScreenState& shown) { at_read = shown; };
  device.enter();
  EXPECT_THROW(run(steps), ScriptEnded);
  EXPECT_EQ(row_text(at_read, 24, 1, 21), "SHoRTGeR FiRST PRoMPT");
}

TEST_F(Engine, OnlyYAndLowerCaseYConfirm) {
  struct Case {
    std::vector<int> answer;
    bool confirms;
  };
  const Case cases[] = {
      {{'Y'}, true}, {{'y'}, true},  {{'n'}, false}, {{'N'}, false},   {{13}, false},
      {{27}, false}, {{' '}, false}, {{'1'}, false}, {{0, 21}, false},  // Alt+Y
  };
  for (const Case& c : cases) {
    ScriptedDevice d;
    Console console{d};
    Answers a{kPlan};
    a.store_limits();
    const Step steps[] = {text_field(White::StillCurrent, "TYPe", {20, 10, kFirst, 12})};
    ScreenState at_question;
    d.on_read = [&](const ScreenState& shown) { at_question = shown; };
    d.type("first").enter();
    for (int k : c.answer) d.key(k);
    if (!c.confirms) d.type("second").enter().key('Y');
    EXPECT_EQ(run_form(console, a, image, steps), 1);
    EXPECT_EQ(d.keys_left(), 0u);
    // A refused extended key leaves its scan code for the field of the rerun.
    const std::string want = c.confirms ? "first" : c.answer.size() == 2 ? "\x15second" : "second";
    EXPECT_EQ(text_of(a, kFirst), want) << c.answer[0];
    EXPECT_EQ(row_text(at_question, 24),
              std::string(28, ' ') + "eVeRYTHiNG oK? [Y/N]" + std::string(32, ' '));
    EXPECT_EQ(row_colours(at_question, 24, 29, 48), std::string(20, '4'));
    // The form returns with the question's red current and the cursor after it.
    EXPECT_EQ(console.state().attribute & 15, 4);
    EXPECT_EQ(console.wherex(), 49);
    EXPECT_EQ(console.wherey(), 24);
  }
}

}  // namespace

}  // namespace vok
