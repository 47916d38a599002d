#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/parse.h"
#include "tests/reader/damage.h"
#include "tests/reader/file_bytes.h"
#include "tests/reader/synthetic_layout.h"
#include "tests/support/form_cases.h"

namespace vok {

namespace {

using namespace std::string_literals;

TEST(ReadHeader, GivesTheAnswersWithoutTheirPadding) {
  const auto parsed = parse_application(header_bytes("Ann Example", "AcidByte", "17"));
  const auto* app = std::get_if<Application>(&parsed);
  ASSERT_NE(app, nullptr) << std::get<Mismatch>(parsed).expected;
  ASSERT_EQ(app->blocks.size(), 1u);
  EXPECT_EQ(app->blocks[0].section, nullptr);
  EXPECT_EQ(answer(*app, 0, "name")->text, "Ann Example");
  EXPECT_EQ(answer(*app, 0, "handle")->text, "AcidByte");
  EXPECT_EQ(answer(*app, 0, "age")->text, "17");
}

TEST(ReadHeader, TakesFieldsFullToCapacityAndEmpty) {
  const auto full = [](const char* detail, char c) { return std::string(file_layout::capacity(detail), c); };
  for (const auto& [name, handle, age] : std::vector<std::array<std::string, 3>>{
           {full("name", '\xDB'), full("handle", '\xDB'), full("age", '9')},
           {"", "", ""},
           {"\t\x1b\n", "\x01\xFF", "\x7F"}}) {
    const auto parsed = parse_application(header_bytes(name, handle, age));
    const auto* app = std::get_if<Application>(&parsed);
    ASSERT_NE(app, nullptr) << std::get<Mismatch>(parsed).expected;
    EXPECT_EQ(answer(*app, 0, "name")->text, name);
    EXPECT_EQ(answer(*app, 0, "handle")->text, handle);
    EXPECT_EQ(answer(*app, 0, "age")->text, age);
  }
}

TEST(ReadHeader, StopsWhereTheFileStopsMatching) {
  const std::string h = header_bytes("Ann", "Byte", "17");
  const std::string unix_ends = [] {
    std::string s = header_bytes("Ann", "Byte", "17");
    for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;) s.erase(at, 1);
    return s;
  }();
  // How many characters each detail holds.
  const std::size_t kNameHolds = file_layout::capacity("name");
  const std::size_t kHandleHolds = file_layout::capacity("handle");
  const std::size_t kAgeHolds = file_layout::capacity("age");
  // The 'm' of the name's label.
  const std::string_view kNameLabel = file_layout::detail("name").label;
  const std::size_t kLabelM = kNameAt - kNameLabel.size() + kNameLabel.find('m');
  const std::size_t kTitleEnd = file_layout::kTitleEnd;
  const std::vector<Damage> cases = {
      {"an empty file", "", 0,
       "offset 0: expected ' ' of \"               VoK aPPLi...\" in the header, found the end of the file"},
      {"cut inside the title", h.substr(0, 50), 50, "found the end of the file"},
      {"cut inside the name", h.substr(0, kNameAt + 10), kNameAt + 10,
       "expected the rest of field name (" + std::to_string(file_layout::detail("name").width) +
           " bytes) in the header, found the end of the file"},
      {"cut before the last dash", h.substr(0, kHeaderSize - 1), kHeaderSize - 1,
       "expected '-' of \"------------------------...\" in the header, found the end of the file"},
      {"a changed label byte", with(h, kLabelM, "n"), kLabelM,
       "expected 'm' of \"Name: \" in the header, found 'n'"},
      {"a line end without its LF", with(h, kTitleEnd + 1, " "), kTitleEnd + 1,
       "expected a line end (CR LF) in the header, found ' '"},
      {"line ends turned into LF alone", unix_ends, kTitleEnd, "expected a line end (CR LF) in the header, found LF"},
      {"a non-zero byte in the padding", with(h, kNameAt + 10, "x"), kNameAt + 10,
       "expected only zero bytes after the text of field name in the header, found 'x'"},
      {"a zero byte inside the text", header_bytes("An\0n"s), kNameAt + 3,
       "expected only zero bytes after the text of field name in the header, found 'n'"},
      {"padding turned into blanks", header_bytes("Ann" + std::string(file_layout::detail("name").width - 3, ' ')), kNameAt + kNameHolds,
       "expected the zero byte that ends field name (" + detail_capacity("name") +
           " characters at most) in the header, found ' '"},
      {"a handle one character too long", header_bytes("Ann", std::string(kHandleHolds + 1, 'h')),
       kHandleAt + kHandleHolds,
       "expected the zero byte that ends field handle (" + detail_capacity("handle") +
           " characters at most) in the header, found 'h'"},
      {"an age one character too long", with(h, kAgeAt, std::string(kAgeHolds + 1, '1')), kAgeAt + kAgeHolds,
       "expected the zero byte that ends field age (" + detail_capacity("age") +
           " characters at most) in the header, found '1'"},
      {"a dash changed", with(h, kHeaderSize - 20, "="), kHeaderSize - 20, "found '='"},
      {"a byte after the header", h + "x", kHeaderSize,
       "offset " + std::to_string(kHeaderSize) + ": expected the end of the file or " + sections_after(-1) +
           ", found 'x'"},
      {"zero bytes after the header", h + "\0\0"s, kHeaderSize, "found byte 0x00"},
  };
  for (const Damage& d : cases) expect_damage(d);
}

class ReadSections : public ::testing::Test {
 protected:
  static Application read(const std::string& bytes) {
    auto parsed = parse_application(bytes, synthetic::kLayout);
    if (auto* m = std::get_if<Mismatch>(&parsed)) {
      ADD_FAILURE() << describe(bytes, *m);
      return {};
    }
    return std::get<Application>(parsed);
  }
  static std::vector<std::string> names(const Application& app) {
    std::vector<std::string> out;
    for (const Block& b : app.blocks) out.push_back(b.section ? std::string(b.section->name) : "header");
    return out;
  }
};

TEST_F(ReadSections, FindsEachSectionByItsOpening) {
  using namespace synthetic;
  using V = std::vector<std::string>;
  EXPECT_EQ(names(read(head("Ann"))), (V{"header"}));
  EXPECT_EQ(names(read(head("") + alpha("Yes", "Perl"))), (V{"header", "alpha"}));
  EXPECT_EQ(names(read(head("") + beta("", "No") + gamma("No", ""))), (V{"header", "beta", "gamma"}));
  EXPECT_EQ(names(read(head("") + gamma("Yes", ""))), (V{"header", "gamma"}));
  EXPECT_EQ(names(read(head("") + alpha("No", "") + beta("", "No") + gamma("No", ""))),
            (V{"header", "alpha", "beta", "gamma"}));
}

TEST_F(ReadSections, GivesFlagsAndTexts) {
  using namespace synthetic;
  const Application app = read(head("Ann") + alpha("Yes", "Perl") + beta("Jazz", "No") + gamma("No", "x"));
  ASSERT_EQ(app.blocks.size(), 4u);
  EXPECT_EQ(answer(app, 0, "name")->text, "Ann");
  EXPECT_TRUE(answer(app, 1, "basic")->yes);
  EXPECT_EQ(answer(app, 1, "otherlang")->text, "Perl");
  EXPECT_EQ(answer(app, 2, "musictaste")->text, "Jazz");
  EXPECT_FALSE(answer(app, 2, "midiform")->yes);
  EXPECT_FALSE(answer(app, 3, "drugs")->yes);
  EXPECT_EQ(answer(app, 3, "other")->text, "x");
}

// Field ends come from the stored widths: typed line ends, or text that looks
// like the next section's opening, are only text.
TEST_F(ReadSections, FieldsAreFoundByTheirWidthsWhateverTheyHold) {
  using namespace synthetic;
  for (const std::string& text : {"a\r\nb\x1b\t"s, "\r\nBeta :-"s, std::string(25, '\xFF'), "\r\n----"s}) {
    const Application app = read(head("") + alpha("No", text) + beta("", "Yes"));
    EXPECT_EQ(app.blocks.size(), 3u) << text;
    if (app.blocks.size() != 3u) continue;
    EXPECT_EQ(answer(app, 1, "otherlang")->text, text);
    EXPECT_TRUE(answer(app, 2, "midiform")->yes);
  }
}

TEST_F(ReadSections, StopsWhereTheFileStopsMatching) {
  using namespace synthetic;
  const std::string h = head("Ann");        // 39 bytes
  const std::string a = alpha("No", "");    // 67 bytes; its flag at 20, its field at 32
  const std::string b = beta("Jazz", "No");  // 59 bytes; its field at 11
  const std::string g = gamma("No", "");    // 25 bytes
  const std::vector<Damage> cases = {
      {"a section out of order", h + b + a, 98,
       "offset 98: expected the end of the file or the gamma section, "
       "found the alpha section after the beta section"},
      {"a section twice", h + a + a, 106,
       "offset 106: expected the end of the file or the beta or gamma section, found a second alpha section"},
      {"a section again after a later one", h + a + b + a, 165, "found a second alpha section"},
      {"\"Yse\" for a flag", h + with(a, 20, "Yse"), 60,
       "offset 60: expected \"Yes\" or \"No\" for flag basic in the alpha section, found 's'"},
      {"\"NO\" for a flag", h + with(a, 20, "NO"), 60, "found 'O'"},
      {"\"yes\" for a flag", h + with(a, 20, "ye"), 59, "found 'y'"},
      {"cut inside a flag", h + a.substr(0, 21), 60,
       "expected \"Yes\" or \"No\" for flag basic in the alpha section, found the end of the file"},
      {"a non-zero byte in a section's padding", h + with(b, 21, "x"), 60,
       "expected only zero bytes after the text of field musictaste in the beta section, found 'x'"},
      {"an unknown section", h + "\r\nDelta :-", 41,
       "expected the opening of the alpha, beta or gamma section, found 'D'"},
      {"a section title misspelt", h + "\r\nAlpha x", 47,
       "expected ':' of \"\\r\\nAlpha :-\", the opening of the alpha section, found 'x'"},
      {"a section cut inside its title", h + "\r\nBet", 44,
       "expected 'a' of \"\\r\\nBeta :-\", the opening of the beta section, found the end of the file"},
      {"a byte after the last section", h + g + "x", 64,
       "offset 64: expected the end of the file, found 'x'"},
      {"a line end after the last section", h + g + "\r\n", 64, "expected the end of the file, found CR"},
      {"a byte after a section", h + a + "x", 106,
       "expected the end of the file or the beta or gamma section, found 'x'"},
      {"a separator changed", h + with(a, 66, "=") + b, 105,
       "expected '-' of \"----\" in the alpha section, found '='"},
      {"cut inside a section's field", h + a.substr(0, 40), 79,
       "expected the rest of field otherlang (29 bytes) in the alpha section, found the end of the file"},
  };
  for (const Damage& d : cases) expect_damage(d, synthetic::kLayout);
}

TEST(LongestFile, HasEverySectionAndEveryFlagYes) {
  EXPECT_EQ(longest_file(Layout{kHeader, {}}), kHeaderSize);
  EXPECT_EQ(longest_file(synthetic::kLayout), 39u + 68u + 60u + 26u);
  using namespace synthetic;
  EXPECT_EQ(longest_file(kLayout),
            (head("") + alpha("Yes", "") + beta("", "Yes") + gamma("Yes", "")).size());
}

}  // namespace

}  // namespace vok
