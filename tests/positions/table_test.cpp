// The table of positions against the tests' own description of the forms:
// every test that walks form_cases() or every_position() covers exactly the
// positions the program has.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "positions/positions.h"
#include "tests/support/details_cases.h"
#include "tests/support/form_cases.h"

namespace vok {

namespace {

TEST(Positions, FormCasesNameExactlyTheTablesPositionsInItsOrder) {
  std::vector<std::string> table, cases;
  for (const Position& p : kPositions)
    table.push_back(std::string(p.name) + " " + std::string(p.label) + " " + std::string(p.image_name));
  for (const FormCase& form : form_cases()) cases.push_back(form.name + " " + form.label + " " + form.image);
  EXPECT_EQ(cases, table);
  std::vector<int> rows;
  for (std::size_t i = 0; i < kPositions.size(); ++i) rows.push_back(static_cast<int>(i));
  EXPECT_EQ(every_position(), rows);
}

// The answers are made from the forms: the position flags, then every form's
// boxes; the personal details, then every form's fields, each with its
// capacity.
TEST(Positions, TheAnswersHoldEveryFormsFieldsAndNoOthers) {
  std::vector<std::string> flags, want_flags;
  for (const Flag f : kAnswerPlan.flags) flags.emplace_back(info(f).name);
  for (const Flag f : kPositionFlags) want_flags.emplace_back(info(f).name);
  for (const FormCase& form : form_cases())
    for (const BoxCase& box : form.boxes()) want_flags.push_back(box.flag);
  EXPECT_EQ(flags, want_flags);

  std::vector<std::string> texts, want_texts;
  for (const DetailCase& detail : kDetailCases)
    want_texts.push_back(std::string(detail.name) + " " + std::to_string(detail.capacity));
  for (const Text t : kAnswerPlan.texts)
    texts.push_back(std::string(info(t).name) + " " + std::to_string(info(t).capacity()));
  for (const FormCase& form : form_cases())
    for (const LineCase& line : form.lines()) want_texts.push_back(line.field + " " + std::to_string(line.capacity));
  EXPECT_EQ(texts, want_texts);
}

// The manual pages, the README and the package's description list the
// positions in the table's order.
TEST(Positions, TheManualPagesReadmeAndPackageNameEveryPositionInOrder) {
  std::string names;
  for (const FormCase& form : form_cases()) names += (names.empty() ? "" : ", ") + form.what;
  struct Page {
    const char* path;
    std::string list;
  };
  const Page pages[] = {
      {VOK_APP_PAGE, "ticks the positions applied for: " + names + "."},
      {VOK_READ_PAGE, "in the order " + names + "."},
      {VOK_README, "ticks the positions applied for (" + names + ")"},
      {VOK_PACKAGING, "a choice of positions (" + names + ")"},
  };
  for (const Page& p : pages) {
    std::ifstream in(p.path);
    ASSERT_TRUE(in) << p.path;
    std::string page, line;
    while (std::getline(in, line)) page += line + ' ';
    EXPECT_NE(page.find(p.list), std::string::npos) << "no \"" << p.list << "\" in " << p.path;
  }
}

TEST(Positions, AFieldNoFormAsksForIsNoAnswer) {
  static constexpr TextInfo kStray = answer("stray", 5);
  Answers a{kAnswerPlan};
  EXPECT_THROW(a.field(kStray), std::logic_error);
}

}  // namespace

}  // namespace vok
