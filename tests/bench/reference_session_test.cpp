#include "reference_session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "form_cases.h"
#include "screen_text.h"

namespace {

std::map<Moment, int> moments() {
  std::map<Moment, int> n;
  for (const Frame& f : reference_session()) ++n[f.moment];
  return n;
}

TEST(ReferenceSession, HasEightRevealsWipesAndBouncerStepsOfTheirSteps) {
  std::map<Moment, int> n = moments();
  EXPECT_EQ(n[Moment::Reveal], kPasses * kStepsPerPass);
  EXPECT_EQ(n[Moment::Wipe], kPasses * kStepsPerPass);
  EXPECT_EQ(n[Moment::BouncerText], kBouncerSteps);
  EXPECT_EQ(n[Moment::BouncerRestore], kBouncerSteps);
}

TEST(ReferenceSession, EchoesEveryFieldTypedToItsCapacity) {
  int capacity = 24 + 24 + 2 + 24;  // the personal details
  for (const FormCase& form : form_cases())
    for (const LineCase& line : form.lines()) capacity += line.capacity;
  EXPECT_EQ(moments()[Moment::TypedCharacter], capacity);
  // Each echo shows the character just typed to the cursor's left, in order.
  std::vector<int> typed;
  for (const SessionKey& k : session_keys())
    if (k.typed) typed.push_back(k.code);
  const std::vector<Frame>& frames = reference_session();
  std::size_t next = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    if (frames[i].moment != Moment::TypedCharacter) continue;
    const ScreenState& s = frames[i].state;
    ASSERT_EQ(s.y, frames[i - 1].state.y) << i;
    ASSERT_EQ(s.x, frames[i - 1].state.x + 1) << i;
    ASSERT_LT(next, typed.size());
    EXPECT_EQ(s.ch(s.x - 1, s.y), typed[next++]) << i;
  }
  EXPECT_EQ(next, typed.size());
}

TEST(ReferenceSession, TicksEveryBoxAndEndsWithTheClosingMessage) {
  std::size_t boxes = 0, spaces = 0;
  for (const FormCase& form : form_cases()) boxes += form.boxes().size();
  for (const SessionKey& k : session_keys()) spaces += !k.typed && !k.extended && k.code == ' ';
  EXPECT_EQ(spaces, boxes + 6) << "a Space on every box and every position";
  const ScreenState& last = reference_session().back().state;
  EXPECT_EQ(row_text(last, 4, 1, 16), "your initials..)");
}

TEST(ReferenceSession, SendsKeysAsATerminalDoes) {
  EXPECT_EQ(terminal_bytes({{'a', false, true}, {13}, {80, true}, {0x82, false, true}, {'Y'}}),
            "a\r\x1b[B\xC3\xA9Y");
}

}  // namespace
