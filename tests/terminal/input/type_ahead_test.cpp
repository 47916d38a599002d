/*
 * Tests the type-ahead queue through add(), which takes keys as a string, and take(), which gives
 * them back a byte at a time. An extended key is two bytes, a zero and a code, and must stay
 * whole. The cases cover order, a full queue and wrapping round.
 */
#include "terminal/input/type_ahead.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_text.h"

namespace vok {

namespace {

std::string take_all(TypeAhead& t) {
  std::string out;
  while (!t.empty()) out += static_cast<char>(t.take());
  return out;
}

TEST(TypeAhead, GivesTheKeysBackInTheOrderTyped) {
  TypeAhead t;
  t.add("ab");
  // The length is passed because the string would otherwise end at its zero byte.
  t.add(std::string("\0H", 2));
  t.add("c");
  EXPECT_EQ(printable(take_all(t)), printable(std::string("ab\0Hc", 5)));
}

TEST(TypeAhead, DropsWhatDoesNotFitAndKeepsTheFirst) {
  TypeAhead t;
  std::string flood;
  for (std::size_t i = 0; i < TypeAhead::kCapacity + 1000; ++i) flood += static_cast<char>('a' + i % 26);
  t.add(flood);
  EXPECT_EQ(t.size(), TypeAhead::kCapacity);
  t.add("more");
  EXPECT_EQ(take_all(t), flood.substr(0, TypeAhead::kCapacity));
}

TEST(TypeAhead, NeverSplitsAnExtendedKey) {
  TypeAhead t;
  t.add(std::string(TypeAhead::kCapacity - 1, 'x'));
  t.add(std::string("\0H", 2));  // one byte of room: the whole key goes
  t.add("y");                      // which that byte still takes
  const std::string keys = take_all(t);
  EXPECT_EQ(keys, std::string(TypeAhead::kCapacity - 1, 'x') + "y");
}

TEST(TypeAhead, WrapsRoundAsKeysAreTakenAndAdded) {
  TypeAhead t;
  std::string typed, read;
  for (int round = 0; round < 5000; ++round) {
    const std::string keys = round % 3 == 0 ? std::string("\0P", 2) : std::string(1, static_cast<char>('a' + round % 26));
    t.add(keys);
    typed += keys;
    // Every third round adds two bytes and takes one, so 1667 are left for take_all().
    read += static_cast<char>(t.take());
  }
  read += take_all(t);
  EXPECT_EQ(read, typed);
}

}  // namespace

}  // namespace vok
