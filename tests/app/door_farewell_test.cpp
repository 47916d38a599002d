// The door's last line: below the closing message, until a key or the
// time-out on the virtual clock.
#include "app/door_farewell.h"

#include <gtest/gtest.h>

#include "tests/support/app_run.h"
#include "tests/support/screen_text.h"

namespace vok {

namespace {

struct Wait {
  const char* name;
  std::uint64_t key_at;      // virtual ms at which a key comes
  bool extended;             // the key is an extended one (0 and its scan code)
  std::uint64_t ended_at;    // when the farewell returns
  std::size_t keys_left;
};

const Wait kWaits[] = {
    {"AKeyEndsIt", 2000, false, 2000, 0},
    {"AnExtendedKeyIsOneKey", 500, true, 500, 0},
    {"NobodyThereTimesOut", kFarewellPatienceMs + 5000, false, kFarewellPatienceMs, 1},
};

void PrintTo(const Wait& w, std::ostream* os) { *os << w.name; }

class DoorFarewell : public testing::TestWithParam<Wait> {};

TEST_P(DoorFarewell, StaysBelowTheClosingMessageUntilAKeyOrTheTimeOut) {
  const Wait& w = GetParam();
  AppRun r;
  r.details().enter();
  ASSERT_EQ(r.run(), 0);
  const std::uint64_t closed_at = r.device.now();
  r.device.at(closed_at + w.key_at);
  if (w.extended)
    r.device.ext(72);
  else
    r.device.key('x');
  door_farewell(r.con);
  const ScreenState& s = r.device.shown();
  EXPECT_EQ(row_text(s, 4, 1, 17), "your initials..) ");
  EXPECT_EQ(row_text(s, 5), std::string(80, ' '));
  EXPECT_EQ(row_text(s, 6, 1, 35), "press a key to return to the board ");
  EXPECT_EQ(row_colours(s, 6, 1, 34), std::string(34, '7'));
  EXPECT_EQ(s.y, 6);
  EXPECT_EQ(s.x, 35);
  EXPECT_EQ(r.device.now() - closed_at, w.ended_at);
  EXPECT_EQ(r.device.keys_left(), w.keys_left);
}

INSTANTIATE_TEST_SUITE_P(Keys, DoorFarewell, testing::ValuesIn(kWaits),
                         [](const auto& info) { return info.param.name; });

}  // namespace

}  // namespace vok
