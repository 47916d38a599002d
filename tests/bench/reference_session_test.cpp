#include "bench/reference_session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/details_cases.h"
#include "tests/support/form_cases.h"
#include "tests/support/screen_text.h"

namespace vok {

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
  // Each pass is one run of its steps, in order.
  std::map<std::pair<Moment, int>, int> steps;
  for (const Frame& f : reference_session())
    if (f.moment == Moment::Reveal || f.moment == Moment::Wipe || f.moment == Moment::BouncerText)
      ++steps[{f.moment, f.pass}];
  for (int p = 0; p < kPasses; ++p) {
    EXPECT_EQ((steps[{Moment::Reveal, p}]), kStepsPerPass) << "reveal " << p;
    EXPECT_EQ((steps[{Moment::Wipe, p}]), kStepsPerPass) << "wipe " << p;
  }
  for (int p = 0; p < kBouncerSteps; ++p) EXPECT_EQ((steps[{Moment::BouncerText, p}]), 1) << "bouncer step " << p;
}

TEST(ReferenceSession, EachFormIsWipedThenRevealed) {
  // The intro's reveal first, the closing message's wipe last, and in between
  // each wipe straight before a reveal.
  std::vector<Moment> passes;
  const std::vector<Frame>& frames = reference_session();
  for (std::size_t i = 0; i < frames.size(); ++i)
    if ((frames[i].moment == Moment::Reveal || frames[i].moment == Moment::Wipe) &&
        (i == 0 || frames[i - 1].moment != frames[i].moment))
      passes.push_back(frames[i].moment);
  std::vector<Moment> expected = {Moment::Reveal};
  for (int p = 1; p < kPasses; ++p) {
    expected.push_back(Moment::Wipe);
    expected.push_back(Moment::Reveal);
  }
  expected.push_back(Moment::Wipe);
  EXPECT_EQ(passes, expected);
}

TEST(ReferenceSession, EchoesEveryFieldTypedToItsCapacity) {
  int capacity = 0;
  for (const DetailCase& detail : kDetailCases) capacity += static_cast<int>(detail.capacity);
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
  EXPECT_EQ(spaces, boxes + every_position().size()) << "a Space on every box and every position";
  const ScreenState& last = reference_session().back().state;
  EXPECT_EQ(row_text(last, 4, 1, 16), "your initials..)");
}

TEST(ReferenceSession, SendsKeysAsATerminalDoes) {
  EXPECT_EQ(terminal_bytes({{'a', false, true}, {13}, {80, true}, {0x82, false, true}, {'Y'}}),
            "a\r\x1b[B\xC3\xA9Y");
}

}  // namespace

}  // namespace vok
