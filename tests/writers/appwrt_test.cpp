#include <gtest/gtest.h>

#include <string>

#include "positions/positions.h"
#include "tests/support/details_cases.h"
#include "tests/support/expected_sections.h"
#include "tests/support/file_layout.h"
#include "tests/support/screen_text.h"
#include "tests/support/typed_field.h"
#include "writers/appwrt.h"

namespace vok {

namespace {

using namespace std::string_literals;

TEST(StrConv, MovesTheTextToByte0AndZeroesTheRest) {
  const std::array<std::uint8_t, 8> b = {5, 3, 'a', 'b', 'c', 0, 'x', 0};
  EXPECT_EQ(str_conv(b), std::string("abc\0\0\0\0\0", 8));
}

TEST(StrConv, AShorterSecondAnswerLeavesNoTraceOfTheFirst) {
  Answers a{kAnswerPlan};
  typed(a, details::name, "a long first name");
  typed(a, details::name, "Bo");
  EXPECT_EQ(str_conv(a.field(details::name)), "Bo" + std::string(file_layout::detail("name").width - 2, '\0'));
}

TEST(StrConv, AFullFieldKeepsThreeZeroBytes) {
  Answers a{kAnswerPlan};
  const std::string full(file_layout::capacity("name"), 'N');
  typed(a, details::name, full);
  EXPECT_EQ(str_conv(a.field(details::name)), full + std::string(file_layout::kLeastPadding, '\0'));
}

TEST(Encodings, YesNoAndLineEnd) {
  std::string out;
  WrtYN(out, 1);
  WrtYN(out, 0);
  WrtYN(out, 2);
  Carr(out);
  EXPECT_EQ(out, "YesNoNo\r\n");
}

TEST(Header, IsTheFormatsHeaderByteForByte) {
  Answers a{kAnswerPlan};
  a.store_limits();
  typed(a, details::name, "Ann");
  typed(a, details::handle, "");
  typed(a, details::age, "42");
  typed(a, details::number, "555-0100");
  std::string out;
  WrtHeader(out, a);
  const std::string want = expected::header("Ann", "", "42");
  EXPECT_EQ(want.size(), file_layout::header_size());
  EXPECT_EQ(printable(out), printable(want));
}

TEST(Header, WritingItAgainGivesTheSameBytes) {
  Answers a{kAnswerPlan};
  a.store_limits();
  typed(a, details::name, "Ann");
  typed(a, details::age, "42");
  const Answers& answers = a;
  std::string first;
  WrtHeader(first, answers);
  std::string second;
  WrtHeader(second, answers);
  EXPECT_EQ(printable(second), printable(first));
  EXPECT_EQ(first.substr(first.find("Name: ") + 6, 4), std::string("Ann\0", 4));
}

}  // namespace

}  // namespace vok
