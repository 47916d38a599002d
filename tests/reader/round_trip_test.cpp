// Files written by the program itself read back to the answers given.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "reader/render.h"
#include "tests/reader/file_bytes.h"
#include "tests/reader/synthetic_layout.h"
#include "tests/support/app_run.h"
#include "tests/support/case_name.h"
#include "tests/support/typed_field.h"
#include "writers/appwrt.h"

namespace vok {

namespace {

using namespace std::string_literals;

// What is typed into a field and what the field then holds.
struct Typed {
  std::string keys;
  std::string kept;
};

struct Details {
  const char* what;
  Typed name, handle, age;
};

// Names a case in test listings.
void PrintTo(const Details& d, std::ostream* os) { *os << d.what; }

// A detail typed to its capacity, or past it.
std::string to_capacity(const char* detail, char c, std::size_t more = 0) {
  return std::string(file_layout::capacity(detail) + more, c);
}

const std::vector<Details> kDetailCases = {
    {"all empty", {"", ""}, {"", ""}, {"", ""}},
    {"ordinary", {"Ann Example", "Ann Example"}, {"AcidByte", "AcidByte"}, {"17", "17"}},
    {"full to capacity",
     {to_capacity("name", '\xDB'), to_capacity("name", '\xDB')},
     {to_capacity("handle", 'h'), to_capacity("handle", 'h')},
     {to_capacity("age", '9'), to_capacity("age", '9')}},
    {"typed past capacity",
     {to_capacity("name", '\xDB') + "more", to_capacity("name", '\xDB')},
     {to_capacity("handle", 'h', 6), to_capacity("handle", 'h')},
     {to_capacity("age", '1') + "3", to_capacity("age", '1')}},
    {"control characters", {"\t\x1b\n\x01\x7f", "\t\x1b\n\x01\x7f"}, {"\x03\x07", "\x03\x07"}, {"\x1a", "\x1a"}},
    {"code page 437", {"\x82\xFE\xFF\x80", "\x82\xFE\xFF\x80"}, {"\xC9\xCD\xBB", "\xC9\xCD\xBB"}, {"\xAB", "\xAB"}},
    {"edited with Backspace", {"Annx\b", "Ann"}, {"\bB", "B"}, {"1\b\b2", "2"}},
};

class Headers : public ::testing::TestWithParam<Details> {};

TEST_P(Headers, OfRealRunsReadBackToWhatWasTyped) {
  const Details& d = GetParam();
  AppRun r;
  r.details(d.name.keys, d.handle.keys, d.age.keys, "555-0100").enter();
  ASSERT_EQ(r.run(), 0) << d.what;
  const std::string file = r.file();
  const auto parsed = parse_application(file);
  const auto* app = std::get_if<Application>(&parsed);
  ASSERT_NE(app, nullptr) << d.what << ": " << describe(file, std::get<Mismatch>(parsed));
  ASSERT_EQ(app->blocks.size(), 1u) << d.what;
  EXPECT_EQ(answer(*app, 0, "name")->text, d.name.kept) << d.what;
  EXPECT_EQ(answer(*app, 0, "handle")->text, d.handle.kept) << d.what;
  EXPECT_EQ(answer(*app, 0, "age")->text, d.age.kept) << d.what;
  EXPECT_EQ(file, header_bytes(d.name.kept, d.handle.kept, d.age.kept)) << d.what;
}

INSTANTIATE_TEST_SUITE_P(RoundTrip, Headers, ::testing::ValuesIn(kDetailCases),
                         [](const ::testing::TestParamInfo<Details>& info) {
                           return case_name(info.param.what);
                         });

// The writer and the reader run the same descriptions: whatever the writer
// makes of them, the reader gives back.
TEST(RoundTrip, TheWritersOutputReadsBackForEveryChoiceOfSections) {
  using namespace synthetic;
  for (unsigned ticked = 0; ticked < 8; ++ticked) {
    for (const bool full : {false, true}) {
      Answers answers{kAnswerPlan};
      answers.store_limits();
      typed(answers, details::name, full ? std::string(file_layout::capacity("name"), 'N') : "");
      typed(answers, coder::otherlang, full ? std::string(25, '\t') : "");
      typed(answers, musician::musictaste, full ? std::string(38, '\xFE') : "");
      typed(answers, txt::other, full ? "\r\n\r\nGamma" : "");
      answers.flag(coder::basic) = full;
      answers.flag(musician::midiform) = !full;
      answers.flag(txt::drugs) = full;

      std::string bytes;
      write_items(bytes, answers, kHead);
      std::vector<std::string_view> expected = {"header"};
      for (unsigned s = 0; s < 3; ++s) {
        if ((ticked >> s & 1) == 0) continue;
        write_items(bytes, answers, kTestSections[s].items);
        expected.push_back(kTestSections[s].name);
      }

      const auto parsed = parse_application(bytes, kLayout);
      const auto* read = std::get_if<Application>(&parsed);
      EXPECT_NE(read, nullptr) << ticked << ": " << describe(bytes, std::get<Mismatch>(parsed));
      if (read == nullptr) continue;
      std::vector<std::string_view> found;
      for (const Block& b : read->blocks) {
        found.push_back(b.section ? b.section->name : "header");
        for (const Found& f : b.found) {
          if (f.item->piece == Piece::Field) {
            EXPECT_EQ(f.text, std::string(str_conv(answers.field(f.item->field)).c_str()))
                << info(f.item->field).name;
          } else if (f.item->piece == Piece::YesNo) {
            EXPECT_EQ(f.yes, answers.flag(f.item->flag) == 1) << info(f.item->flag).name;
          }
        }
      }
      EXPECT_EQ(found, expected) << ticked;
    }
  }
}

}  // namespace

}  // namespace vok
