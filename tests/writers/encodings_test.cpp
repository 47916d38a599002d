#include <gtest/gtest.h>

#include <string>

#include "appwrt.h"
#include "screen_text.h"
#include "temp_dir.h"

namespace {

using namespace std::string_literals;

// Puts `text` into a field as the line reader leaves it.
void typed(Answers& a, Text t, const std::string& text) {
  auto f = a.field(t);
  f[0] = info(t).limit;
  f[1] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), f.begin() + 2);
  f[2 + text.size()] = 0;
}

TEST(StrConv, MovesTheTextToByte0AndZeroesTheRest) {
  std::array<std::uint8_t, 8> b = {5, 3, 'a', 'b', 'c', 0, 'x', 0};
  str_conv(b);
  EXPECT_EQ(b, (std::array<std::uint8_t, 8>{'a', 'b', 'c', 0, 0, 0, 0, 0}));
}

TEST(StrConv, AShorterSecondAnswerLeavesNoTraceOfTheFirst) {
  Answers a;
  typed(a, Text::name, "a long first name");
  typed(a, Text::name, "Bo");
  auto f = a.field(Text::name);
  str_conv(f);
  EXPECT_EQ(std::string(f.begin(), f.end()), "Bo" + std::string(25, '\0'));
}

TEST(StrConv, AFullFieldKeepsThreeZeroBytes) {
  Answers a;
  typed(a, Text::name, std::string(24, 'N'));
  auto f = a.field(Text::name);
  str_conv(f);
  EXPECT_EQ(std::string(f.begin(), f.end()), std::string(24, 'N') + std::string(3, '\0'));
}

TEST(Encodings, YesNoAndLineEnd) {
  TempDir dir;
  AppFile app;
  ASSERT_TRUE(app.create(dir.path(), "x"));
  WrtYN(app, 1);
  WrtYN(app, 0);
  WrtYN(app, 2);
  Carr(app);
  EXPECT_EQ(app.bytes(), "YesNoNo\r\n");
}

TEST(Header, Is233BytesByteForByte) {
  Answers a;
  a.store_limits();
  typed(a, Text::name, "Ann");
  typed(a, Text::handle, "");
  typed(a, Text::age, "42");
  typed(a, Text::number, "555-0100");
  TempDir dir;
  AppFile app;
  ASSERT_TRUE(app.create(dir.path(), "x"));
  WrtHeader(app, a);
  const std::string want = std::string(15, ' ') + "VoK aPPLiCaTioN FoRM... Ya THiNK Ya GooD eNUF eH?" +
                           "\r\n\r\nName: " + "Ann" + std::string(24, '\0') +
                           "\r\nHandle: " + std::string(27, '\0') +
                           "\r\nAge: " + "42" + std::string(3, '\0') +
                           "\r\n\r\n" + std::string(79, '-');
  EXPECT_EQ(want.size(), 233u);
  EXPECT_EQ(printable(app.bytes()), printable(want));
}

}  // namespace
