// Whole runs through the position forms, scripted key by key, and the file
// they leave read back: every section, every flag ticked and not, every field
// full to capacity and empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "reader/decode.h"
#include "reader/render.h"
#include "tests/reader/file_bytes.h"
#include "tests/support/app_run.h"
#include "tests/support/case_name.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"

namespace vok {

namespace {

enum class Fill { Empty, Full, Alternate, Controls };

// What an applicant gives a form: which boxes, what text in each field.
Given answers_for(const FormCase& form, Fill fill) {
  Given g;
  const auto boxes = form.boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (fill == Fill::Full || fill == Fill::Controls || (fill == Fill::Alternate && i % 2 == 0))
      g.ticked.insert(boxes[i].flag);
  const auto lines = form.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto capacity = static_cast<std::size_t>(lines[i].capacity);
    if (fill == Fill::Full || (fill == Fill::Alternate && i % 2 == 1)) {
      g.texts[lines[i].field] = sample_text(i, capacity);
    } else if (fill == Fill::Controls) {
      // Any byte but the three the line reader acts on can be typed.
      std::string typed;
      for (std::size_t k = 0; k < capacity; ++k) typed += "\t\x1b\n\x01\x7f\x03\xFF"[(i + k) % 7];
      g.texts[lines[i].field] = typed;
    }
  }
  return g;
}

// The keys of one run of the form: Space on each box to tick, Enter to move
// on; each field typed and ended with Enter; "Y" at the confirmation.
void script(ScriptedDevice& keys, const FormCase& form, const Given& g) {
  for (const StepCase& step : form.steps) {
    for (const BoxCase& box : step.boxes) {
      if (g.is_ticked(box.flag)) keys.key(' ');
      keys.enter();
    }
    for (const LineCase& line : step.lines) keys.type(g.text(line.field)).enter();
  }
  keys.key('Y');
}

// The file as the reader prints it, from its bytes: no zero bytes, CR LF as
// "\n", every other byte its code page 437 glyph.
std::string readable(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') continue;
    if (bytes.compare(i, 2, "\r\n") == 0) {
      out += '\n';
      ++i;
      continue;
    }
    out += cp437::glyph_utf8(static_cast<std::uint8_t>(bytes[i]));
  }
  return out;
}

struct Choice {
  std::string what;
  std::vector<int> positions;  // rows of the choice, 0 (coder) to 5
  Fill fill;
};

constexpr const char* kFillNames[] = {"empty", "full", "alternate", "controls"};

// Names a case in test listings.
void PrintTo(const Choice& choice, std::ostream* os) {
  *os << choice.what << ", fill " << kFillNames[static_cast<int>(choice.fill)];
}

std::vector<Choice> choices() {
  std::vector<Choice> all;
  for (const FormCase& form : form_cases()) {
    for (const Fill fill : {Fill::Empty, Fill::Full, Fill::Alternate, Fill::Controls})
      all.push_back({form.name, {form.position}, fill});
  }
  all.push_back({"every position, empty", every_position(), Fill::Empty});
  all.push_back({"every position, full", every_position(), Fill::Full});
  all.push_back({"coder and text file writer", {0, 5}, Fill::Alternate});
  all.push_back({"musician, VGA and distro", {1, 3, 4}, Fill::Full});
  return all;
}

class FormRoundTrip : public ::testing::TestWithParam<Choice> {};

TEST_P(FormRoundTrip, EveryPositionReadsBackToWhatWasTyped) {
  const Choice& choice = GetParam();
  AppRun r;
  const std::string handle(file_layout::capacity("handle"), 'h');
  ScriptedDevice& keys = r.details("Ann", handle, "17");
  for (const int row : every_position()) {
    if (std::count(choice.positions.begin(), choice.positions.end(), row) != 0) keys.key(' ');
    keys.ext(80);
  }
  keys.enter();
  std::vector<const FormCase*> chosen;
  std::vector<Given> given;
  std::string expected_file = expected::header("Ann", handle, "17");
  for (const FormCase& form : form_cases()) {
    if (std::count(choice.positions.begin(), choice.positions.end(), form.position) == 0) continue;
    chosen.push_back(&form);
    given.push_back(answers_for(form, choice.fill));
    script(keys, form, given.back());
    expected_file += form.section(given.back());
  }
  ASSERT_EQ(r.run(), 0);
  const std::string file = r.file();
  ASSERT_EQ(file, expected_file);

  const auto parsed = parse_application(file);
  const auto* app = std::get_if<Application>(&parsed);
  ASSERT_NE(app, nullptr) << describe(file, std::get<Mismatch>(parsed));
  ASSERT_EQ(app->blocks.size(), chosen.size() + 1);
  EXPECT_EQ(answer(*app, 0, "handle")->text, handle);
  const std::string json = as_json("f", *app);
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const Block& block = app->blocks[i + 1];
    ASSERT_NE(block.section, nullptr);
    EXPECT_EQ(block.section->name, chosen[i]->name);
    EXPECT_EQ(info(block.section->position).name, info(kPositionFlags[static_cast<std::size_t>(chosen[i]->position)]).name);
    for (const BoxCase& box : chosen[i]->boxes()) {
      const Found* f = answer(*app, i + 1, box.flag);
      ASSERT_NE(f, nullptr) << box.flag;
      EXPECT_EQ(f->yes, given[i].is_ticked(box.flag)) << box.flag;
      EXPECT_NE(json.find('"' + box.flag + "\":" + (f->yes ? "true" : "false")), std::string::npos) << box.flag;
    }
    for (const LineCase& line : chosen[i]->lines()) {
      const Found* f = answer(*app, i + 1, line.field);
      ASSERT_NE(f, nullptr) << line.field;
      EXPECT_EQ(f->text, given[i].text(line.field)) << line.field;
      EXPECT_NE(json.find('"' + line.field + "\":" + json_string_cp437(given[i].text(line.field))),
                std::string::npos)
          << line.field;
    }
  }
  EXPECT_EQ(as_text(*app), readable(file));
}

INSTANTIATE_TEST_SUITE_P(Each, FormRoundTrip, ::testing::ValuesIn(choices()),
                         [](const ::testing::TestParamInfo<Choice>& info) {
                           return case_name(info.param.what + " " + kFillNames[static_cast<int>(info.param.fill)]);
                         });

}  // namespace

}  // namespace vok
