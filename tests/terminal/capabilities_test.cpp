#include "terminal/capabilities.h"

#include <gtest/gtest.h>

#include <string>

namespace vok {

namespace {

TEST(Capabilities, ReadsWhatTheEntrySays) {
  const CapabilityReading xterm = read_capabilities("xterm-256color", -1);
  ASSERT_TRUE(xterm.caps) << xterm.problem;
  EXPECT_EQ(xterm.caps->colours, 256);
  EXPECT_TRUE(xterm.caps->bce);
  EXPECT_EQ(xterm.caps->el, "\x1b[K");
  EXPECT_EQ(xterm.caps->ed, "\x1b[J");
  EXPECT_EQ(xterm.caps->ech, "\x1b[%p1%dX");

  // GNU screen's entry says its erase leaves the default background.
  const CapabilityReading screen = read_capabilities("screen", -1);
  ASSERT_TRUE(screen.caps) << screen.problem;
  EXPECT_FALSE(screen.caps->bce);
  EXPECT_EQ(screen.caps->colours, 8);
}

struct Unusable {
  const char* term;
  const char* problem;
};

class CapabilitiesUnusable : public ::testing::TestWithParam<Unusable> {};

TEST_P(CapabilitiesUnusable, NamesTheProblem) {
  const CapabilityReading r = read_capabilities(GetParam().term, -1);
  EXPECT_FALSE(r.caps);
  EXPECT_EQ(r.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, CapabilitiesUnusable,
    ::testing::Values(Unusable{nullptr, "TERM is not set, so the terminal is not known"},
                      Unusable{"", "TERM is not set, so the terminal is not known"},
                      Unusable{"dumb", "the terminal type 'dumb' cannot place the cursor"},
                      Unusable{"lpr", "the terminal type 'lpr' cannot place the cursor"},
                      Unusable{"no-such-terminal", "the terminal type 'no-such-terminal' is not known to terminfo"}));

}  // namespace

}  // namespace vok
