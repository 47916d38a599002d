#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "positions/positions.h"
#include "tests/support/form_cases.h"
#include "tests/support/screen_text.h"
#include "tests/support/typed_field.h"
#include "writers/appwrt.h"

namespace vok {

namespace {

Text text_named(const std::string& name) {
  const auto& texts = kAnswerPlan.texts;
  const auto it = std::find_if(texts.begin(), texts.end(), [&](Text t) { return info(t).name == name; });
  if (it == texts.end()) throw std::invalid_argument("no field " + name);
  return *it;
}

Flag flag_named(const std::string& name) {
  const auto& flags = kAnswerPlan.flags;
  const auto it = std::find_if(flags.begin(), flags.end(), [&](Flag f) { return info(f).name == name; });
  if (it == flags.end()) throw std::invalid_argument("no flag " + name);
  return *it;
}

std::string written(const FormCase& form, const Given& g,
                    const std::map<std::string, std::string>& before = {}) {
  Answers a{kAnswerPlan};
  a.store_limits();
  for (const auto& [field, text] : before) typed(a, text_named(field), text);
  for (const LineCase& line : form.lines()) typed(a, text_named(line.field), g.text(line.field));
  for (const std::string& flag : g.ticked) a.flag(flag_named(flag)) = 1;
  std::string out;
  // The case's row in the choice is its row in the table of positions.
  write_section(out, a, kPositions[static_cast<std::size_t>(form.position)]);
  return out;
}

class Section : public ::testing::TestWithParam<FormCase> {
 protected:
  const FormCase& form() const { return GetParam(); }
};

TEST_P(Section, EmptyFieldsAndNoBoxTicked) {
  const std::string bytes = written(form(), Given{});
  EXPECT_EQ(printable(bytes), printable(form().section(Given{})));
  EXPECT_EQ(bytes.size(), form().shortest());
}

TEST_P(Section, FullFieldsAndEveryBoxTicked) {
  Given g;
  for (const BoxCase& b : form().boxes()) g.ticked.insert(b.flag);
  for (const LineCase& line : form().lines())
    g.texts[line.field] = sample_text(g.texts.size(), static_cast<std::size_t>(line.capacity));
  const std::string bytes = written(form(), g);
  EXPECT_EQ(printable(bytes), printable(form().section(g)));
  EXPECT_EQ(bytes.size(), form().longest());
}

TEST_P(Section, SomeBoxesTickedAndShortAnswersOverLongerOnes) {
  Given g;
  std::map<std::string, std::string> before;
  const std::vector<BoxCase> boxes = form().boxes();
  for (std::size_t i = 0; i < boxes.size(); i += 2) g.ticked.insert(boxes[i].flag);
  std::size_t i = 0;
  for (const LineCase& line : form().lines()) {
    before[line.field] = sample_text(50 + i, static_cast<std::size_t>(line.capacity));
    g.texts[line.field] = sample_text(i, i % 3);
    ++i;
  }
  const std::string bytes = written(form(), g, before);
  EXPECT_EQ(printable(bytes), printable(form().section(g)));
  EXPECT_EQ(bytes.size(), form().shortest() + (boxes.size() + 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(Each, Section, ::testing::ValuesIn(form_cases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                           return info.param.name;
                         });

}  // namespace

}  // namespace vok
