// What one address may hold and start, on a clock of the test's own: each
// count at its limit and one past it, and the start rate over times that
// tell a minute's refill from a second's.
#include "web/limits.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vok::web {

namespace {

using namespace std::chrono_literals;

TEST(AddressCounts, AnAddressHoldsItsLimitAndNotOneMore) {
  for (const int limit : {1, 2, 32}) {
    SCOPED_TRACE(limit);
    auto counts = std::make_shared<AddressCounts>();
    std::vector<AddressCounts::Slot> held;
    for (int i = 0; i < limit; ++i) {
      held.push_back(AddressCounts::take(counts, "192.0.2.1", limit));
      EXPECT_TRUE(held.back()) << "slot " << i + 1 << " of " << limit;
    }
    EXPECT_EQ(counts->count("192.0.2.1"), limit);
    EXPECT_FALSE(AddressCounts::take(counts, "192.0.2.1", limit)) << "one past the limit";
    EXPECT_EQ(counts->count("192.0.2.1"), limit) << "a refusal is not counted";
    EXPECT_TRUE(AddressCounts::take(counts, "192.0.2.2", limit)) << "another address has its own count";
    // One that goes makes room for exactly one.
    held.front().release();
    EXPECT_EQ(counts->count("192.0.2.1"), limit - 1);
    held.front() = AddressCounts::take(counts, "192.0.2.1", limit);
    EXPECT_TRUE(held.front());
    EXPECT_FALSE(AddressCounts::take(counts, "192.0.2.1", limit));
    held.clear();
    EXPECT_EQ(counts->count("192.0.2.1"), 0);
  }
}

// The bucket starts full with `burst` starts, then gains one every
// minute / per_minute. Each case: after the burst is spent, the time waited
// and whether one more start is allowed then.
TEST(StartRate, ABurstThenSoManyAMinute) {
  const struct {
    int burst;
    int per_minute;
    StartRate::Clock::duration waited;
    bool allowed;
  } cases[] = {
      {5, 6, 0s, false},
      {5, 6, 1s, false},  // refilled by the second, it would have six
      {5, 6, 9900ms, false},
      {5, 6, 10s, true},
      {1, 60, 999ms, false},
      {1, 60, 1s, true},
      {1, 1, 59s, false},
      {1, 1, 60s, true},
      {3, 2, 29s, false},
      {3, 2, 30s, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "burst " << c.burst << ", " << c.per_minute << " a minute, after "
                                      << std::chrono::duration<double>(c.waited).count() << " s");
    StartRate rate(c.burst, c.per_minute);
    const StartRate::Clock::time_point start{1h};
    for (int i = 0; i < c.burst; ++i) EXPECT_TRUE(rate.take("192.0.2.1", start)) << "start " << i + 1 << " of the burst";
    EXPECT_FALSE(rate.take("192.0.2.1", start)) << "one past the burst";
    EXPECT_TRUE(rate.take("192.0.2.2", start)) << "another address has its own bucket";
    EXPECT_EQ(rate.take("192.0.2.1", start + c.waited), c.allowed);
  }
}

// A long wait fills the bucket to the burst and no further.
TEST(StartRate, AWaitFillsTheBucketToTheBurstAndNoMore) {
  StartRate rate(3, 6);
  const StartRate::Clock::time_point start{1h};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(rate.take("192.0.2.1", start));
  const auto later = start + 24h;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(rate.take("192.0.2.1", later)) << "start " << i + 1;
  EXPECT_FALSE(rate.take("192.0.2.1", later));
}

}  // namespace

}  // namespace vok::web
