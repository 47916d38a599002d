#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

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
  expect_file(form().shortest);
}

TEST_P(PositionForm, FullAnswersGiveTheLongestSection) {
  w.answer(all_ticked(), overfull());
  w.press('Y');
  expect_file(form().longest);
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
  expect_file(form().shortest + (all.size() + 1) / 2);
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
    expect_file(form().shortest + 1);
  } else {
    EXPECT_EQ(g.text(first.lines[0].field), " ");
    expect_file(form().shortest);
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
    sections += f.longest;
  }
  ASSERT_EQ(r.run(), 0);
  const std::string file = r.file();
  EXPECT_EQ(printable(file), printable(w.expected_file()));
  EXPECT_EQ(file.size(), kHeaderBytes + sections);
}

}  // namespace

}  // namespace vok
