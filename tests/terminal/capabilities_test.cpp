#include "terminal/capabilities.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/terminal_entries.h"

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

// The entries the tests and the benchmark build their renderers from are the
// database's own.
TEST(Capabilities, TheTestsEntriesAreTheDatabases) {
  const struct {
    const char* term;
    Capabilities caps;
  } entries[] = {
      {"xterm-256color", xterm_256color()},
      {"screen-256color-bce", screen_256color_bce()},
      {"screen-256color", screen_256color()},
  };
  for (const auto& e : entries) {
    const CapabilityReading read = read_capabilities(e.term, -1);
    ASSERT_TRUE(read.caps) << e.term << ": " << read.problem;
    EXPECT_EQ(read.caps->colours, e.caps.colours) << e.term;
    EXPECT_EQ(read.caps->bce, e.caps.bce) << e.term;
    EXPECT_EQ(read.caps->el, e.caps.el) << e.term;
    EXPECT_EQ(read.caps->ech, e.caps.ech) << e.term;
    EXPECT_EQ(read.caps->ed, e.caps.ed) << e.term;
  }
}

TEST(Capabilities, ReadsTheLineDrawingSet) {
  const CapabilityReading xterm = read_capabilities("xterm-256color", -1);
  ASSERT_TRUE(xterm.caps) << xterm.problem;
  EXPECT_NE(xterm.caps->acsc.find("qq"), std::string::npos);
  EXPECT_EQ(xterm.caps->smacs, "\x1b(0");
  EXPECT_EQ(xterm.caps->rmacs, "\x1b(B");
  EXPECT_EQ(xterm.caps->enacs, "");

  // GNU screen shifts to G1, which its enacs makes the line-drawing set.
  const CapabilityReading screen = read_capabilities("screen", -1);
  ASSERT_TRUE(screen.caps) << screen.problem;
  EXPECT_EQ(screen.caps->smacs, "\x0e");
  EXPECT_EQ(screen.caps->rmacs, "\x0f");
  EXPECT_EQ(screen.caps->enacs, "\x1b(B\x1b)0");

  // ANSI.SYS sends code page 437's own bytes for the line drawing: ─ is 0xC4.
  const CapabilityReading ansi = read_capabilities("ansi", -1);
  ASSERT_TRUE(ansi.caps) << ansi.problem;
  EXPECT_NE(ansi.caps->acsc.find("q\xC4"), std::string::npos);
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
