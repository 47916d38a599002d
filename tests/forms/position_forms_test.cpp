#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <stdexcept>
#include <utility>

#include "console/colours.h"
#include "positions/positions.h"
#include "tests/forms/form_walk.h"
#include "tests/support/file_layout.h"
#include "tests/support/screen_text.h"

namespace vok {

namespace {

constexpr std::size_t kHeaderBytes = file_layout::header_size();

// A run with only this form's position ticked, its intro and details
// already scripted.
class PositionForm : public ::testing::TestWithParam<FormCase> {
 protected:
  void SetUp() override {
    w.choose({form().position});
    w.begin(form());
  }
  const FormCase& form() const { return GetParam(); }

  // Every box ticked, every field typed two keys past its capacity.
  std::vector<std::string> all_ticked() const {
    return std::vector<std::string>(form().boxes().size(), " ");
  }
  std::vector<std::string> overfull() const {
    std::vector<std::string> typed;
    for (const LineCase& f : form().lines())
      typed.push_back(sample_text(typed.size(), static_cast<std::size_t>(f.capacity) + 2));
    return typed;
  }

  void expect_file(std::size_t section_size) {
    ASSERT_EQ(r.run(), 0);
    EXPECT_EQ(r.device.keys_left(), 0u);
    const std::string file = r.file();
    EXPECT_EQ(printable(file), printable(w.expected_file()));
    EXPECT_EQ(file.size(), kHeaderBytes + section_size);
  }

  AppRun r;
  FormWalk w{r};
};

TEST_P(PositionForm, EmptyAnswersGiveTheShortestSection) {
  w.answer_empty();
  w.press('Y');
  expect_file(form().shortest());
}

TEST_P(PositionForm, FullAnswersGiveTheLongestSection) {
  w.answer(all_ticked(), overfull());
  w.press('Y');
  expect_file(form().longest());
}

TEST_P(PositionForm, ARerunKeepsTheFlagsAndReadsEveryFieldAnew) {
  // A different refusal for each form; all of them run the form again.
  const int kRefusals[] = {'n', 'N', 13, 27, ' ', 'x'};
  w.answer(all_ticked(), overfull());
  w.press(kRefusals[static_cast<std::size_t>(form().position) % std::size(kRefusals)]);
  ASSERT_EQ(w.runs(), 2);

  // Enter alone on every other box, one Space on the rest; some fields left
  // empty, the others shorter than before.
  std::vector<std::string> boxes, typed;
  for (std::size_t i = 0; i < form().boxes().size(); ++i) boxes.push_back(i % 2 == 0 ? "" : " ");
  for (std::size_t i = 0; i < form().lines().size(); ++i)
    typed.push_back(i % 3 == 0 ? "" : sample_text(100 + i, 1 + i % 4));
  w.answer(boxes, typed);
  w.press('y');

  const Given& g = w.given(form().name);
  const std::vector<BoxCase> all = form().boxes();
  EXPECT_TRUE(g.is_ticked(all[0].flag)) << "ticked before, passed with Enter";
  if (all.size() > 1) {
    EXPECT_FALSE(g.is_ticked(all[1].flag)) << "ticked before, one Space";
  }
  expect_file(form().shortest() + (all.size() + 1) / 2);
}

TEST_P(PositionForm, AnExtendedKeyAtTheConfirmationReachesTheFirstStepOfTheRerun) {
  w.answer_empty();
  w.ext(80);  // cursor down: 'P' for a field, nothing for a box
  w.answer_empty();
  w.ext(32);  // Alt+D: a blank for a field, Space for a box
  w.answer_empty();
  w.press('Y');
  ASSERT_EQ(w.runs(), 3);

  const Given& g = w.given(form().name);
  const StepCase& first = form().steps.front();
  if (!first.boxes.empty()) {
    EXPECT_TRUE(g.is_ticked(first.boxes[0].flag));
    expect_file(form().shortest() + 1);
  } else {
    EXPECT_EQ(g.text(first.lines[0].field), " ");
    expect_file(form().shortest());
  }
}

// The boxes one run presses Space on once; Enter alone on the others.
enum class Pick { none, every, even, odd };

bool picks(Pick p, std::size_t box) {
  switch (p) {
    case Pick::none: return false;
    case Pick::every: return true;
    case Pick::even: return box % 2 == 0;
    case Pick::odd: return box % 2 == 1;
  }
  return false;
}

struct KeptTicksCase {
  const char* what;
  std::vector<Pick> runs;  // the last one confirmed, the others refused
};

const KeptTicksCase kKeptTicks[] = {
    {"ticked, then Enter on every box", {Pick::even, Pick::none}},
    {"ticked, then Space on every box", {Pick::every, Pick::every}},
    {"all ticked, some unticked, then Enter on every box", {Pick::every, Pick::odd, Pick::none}},
    {"ticked only in the second run", {Pick::none, Pick::odd, Pick::none}},
};

const ScreenImage& image_named(const std::string& name) {
  for (const NamedImage& n : kScreenImages)
    if (n.name == name) return *n.image;
  throw std::invalid_argument("no screen image " + name);
}

// When a run asks for its first key, the screen is the form's image with a
// white mark in each box whose flag is set, the first prompt in white, and
// nothing else: the text fields are empty whatever was typed before.
ScreenImage opening_with_marks(const FormCase& form, const std::set<std::size_t>& ticked) {
  constexpr std::uint8_t kWhiteOnBlack = WHITE;
  ScreenImage want = image_named(form.image);
  const std::vector<BoxCase> boxes = form.boxes();
  for (std::size_t i : ticked) {
    const auto at = static_cast<std::size_t>(ScreenState::offset(boxes[i].x, boxes[i].y));
    want[at] = 0xFE;  // the code page 437 block
    want[at + 1] = kWhiteOnBlack;
  }
  const std::string& prompt = form.steps.front().prompt;
  for (std::size_t i = 0; i < prompt.size(); ++i) {
    const auto at = static_cast<std::size_t>(ScreenState::offset(static_cast<int>(i) + 1, kPromptRow));
    want[at] = static_cast<std::uint8_t>(prompt[i]);
    want[at + 1] = kWhiteOnBlack;
  }
  return want;
}

TEST_P(PositionForm, ARerunShowsTheTicksItKeepsAndWritesWhatItShows) {
  for (const KeptTicksCase& c : kKeptTicks) {
    AppRun run;
    FormWalk walk{run};
    walk.choose({form().position});
    walk.begin(form());
    const std::size_t boxes = form().boxes().size();
    std::set<std::size_t> ticked;
    std::vector<std::pair<std::size_t, std::set<std::size_t>>> openings;  // read, ticks shown
    for (std::size_t k = 0; k < c.runs.size(); ++k) {
      openings.emplace_back(walk.presses(), ticked);
      std::vector<std::string> keys, typed;
      for (std::size_t i = 0; i < boxes; ++i) {
        keys.push_back(picks(c.runs[k], i) ? " " : "");
        if (picks(c.runs[k], i) && !ticked.erase(i)) ticked.insert(i);
      }
      for (std::size_t i = 0; i < form().lines().size(); ++i)
        typed.push_back(sample_text(10 * k + i, 1 + (k + i) % 3));
      walk.answer(keys, typed);
      walk.press(k + 1 == c.runs.size() ? 'Y' : 'n');
    }
    ASSERT_EQ(run.run(), 0) << c.what;
    for (const auto& [read, shown] : openings)
      EXPECT_EQ(screen_text(ScreenState{walk.shown_at(read).cells}),
                screen_text(ScreenState{opening_with_marks(form(), shown)}))
          << c.what << ", read " << read;
    for (const auto& [read, shown] : openings)
      EXPECT_EQ(walk.shown_at(read).cells, opening_with_marks(form(), shown))
          << c.what << ", read " << read << ": glyphs or colours";

    const std::string file = run.file();
    EXPECT_EQ(printable(file), printable(walk.expected_file())) << c.what;
    EXPECT_EQ(file.size(), kHeaderBytes + form().shortest() + ticked.size()) << c.what;
    const std::vector<BoxCase> all = form().boxes();
    for (std::size_t i = 0; i < boxes; ++i)
      EXPECT_EQ(walk.given(form().name).is_ticked(all[i].flag), ticked.count(i) != 0)
          << c.what << ", box " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Each, PositionForm, ::testing::ValuesIn(form_cases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                           return info.param.name;
                         });

TEST(AllPositions, TickedInReverseOrderRunAndWriteInTheFixedOrder) {
  AppRun r;
  FormWalk w(r);
  std::vector<int> reversed = every_position();
  std::reverse(reversed.begin(), reversed.end());
  w.choose(reversed);
  std::size_t sections = 0;
  for (const FormCase& f : form_cases()) {
    w.begin(f);
    std::vector<std::string> typed;
    for (const LineCase& line : f.lines())
      typed.push_back(sample_text(10 * static_cast<std::size_t>(f.position) + typed.size(),
                                  static_cast<std::size_t>(line.capacity)));
    w.answer(std::vector<std::string>(f.boxes().size(), " "), typed);
    w.press('Y');
    sections += f.longest();
  }
  ASSERT_EQ(r.run(), 0);
  const std::string file = r.file();
  EXPECT_EQ(printable(file), printable(w.expected_file()));
  EXPECT_EQ(file.size(), kHeaderBytes + sections);
}

}  // namespace

}  // namespace vok
