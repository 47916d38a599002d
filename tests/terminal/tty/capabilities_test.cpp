#include "terminal/tty/capabilities.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>

#include "tests/support/terminal_entries.h"

namespace vok {

namespace {

bool has_key(const Capabilities& caps, const std::string& sequence, int scan) {
  return std::find(caps.keys.begin(), caps.keys.end(), EntryKey{sequence, static_cast<std::uint8_t>(scan)}) !=
         caps.keys.end();
}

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

// What the device sends and reads, entry by entry.
struct EntryCase {
  const char* term;
  int colours;  // that SGR 30-37 (90-97) and 40-47 show
  const char* sgr0;
  const char* civis;
  const char* cnorm;
  bool hpa;  // CHA may move along a row
  const char* f1;
  const char* home;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.term; }

class EntrySequences : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntrySequences, AreTheEntrysOwn) {
  const EntryCase& c = GetParam();
  const CapabilityReading r = read_capabilities(c.term, -1);
  ASSERT_TRUE(r.caps) << r.problem;
  EXPECT_EQ(r.caps->colours, c.colours);
  EXPECT_EQ(r.caps->sgr0, c.sgr0);
  EXPECT_EQ(r.caps->civis, c.civis);
  EXPECT_EQ(r.caps->cnorm, c.cnorm);
  EXPECT_EQ(r.caps->bold, "\x1b[1m");
  EXPECT_EQ(r.caps->moves.column, c.hpa);
  EXPECT_TRUE(r.caps->moves.relative);
  EXPECT_TRUE(r.caps->moves.cr);
  EXPECT_TRUE(r.caps->moves.bs);
  EXPECT_TRUE(r.caps->moves.addresses.empty()) << "cup is CSI row ; column H";
  EXPECT_TRUE(has_key(*r.caps, c.f1, 59));
  if (*c.home != '\0') {
    EXPECT_TRUE(has_key(*r.caps, c.home, 71));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, EntrySequences,
    ::testing::Values(
        EntryCase{"xterm-16color", 16, "\x1b(B\x1b[m", "\x1b[?25l", "\x1b[?12l\x1b[?25h", true, "\x1bOP", "\x1bOH"},
        EntryCase{"linux", 8, "\x1b[m\x0f", "\x1b[?25l\x1b[?1c", "\x1b[?25h\x1b[?0c", true, "\x1b[[A", "\x1b[1~"},
        // A VT220's keyboard has Find where Home would be; it has no khome.
        EntryCase{"vt220", 0, "\x1b[m\x1b(B", "\x1b[?25l", "\x1b[?25h", false, "\x1bOP", ""},
        EntryCase{"screen", 8, "\x1b[m\x0f", "\x1b[?25l", "\x1b[34h\x1b[?25h", true, "\x1bOP", "\x1b[1~"},
        EntryCase{"tmux-256color", 256, "\x1b[m\x0f", "\x1b[?25l", "\x1b[34h\x1b[?25h", true, "\x1bOP",
                  "\x1b[1~"}),
    [](const auto& info) {
      std::string name = info.param.term;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// VPA, RI and NEL are used only where the entry spells them as ECMA-48 does.
TEST(Capabilities, TheRowMovesAreTheEntrysOwn) {
  const struct {
    const char* term;
    bool vpa, ri, nel;
  } cases[] = {
      {"xterm-256color", true, true, true},
      {"screen", true, true, true},
      {"vt220", false, true, true},
      {"ansi", true, false, false},  // its nel is CR and a scroll up
  };
  for (const auto& c : cases) {
    const CapabilityReading r = read_capabilities(c.term, -1);
    ASSERT_TRUE(r.caps) << r.problem;
    EXPECT_EQ(r.caps->moves.row, c.vpa) << c.term;
    EXPECT_EQ(r.caps->moves.reverse_index, c.ri) << c.term;
    EXPECT_EQ(r.caps->moves.next_line, c.nel) << c.term;
  }
}

TEST(Capabilities, TheLinuxConsolesShiftTabIsItsOwn) {
  const CapabilityReading r = read_capabilities("linux", -1);
  ASSERT_TRUE(r.caps);
  EXPECT_TRUE(has_key(*r.caps, "\x1b\t", 15));
  EXPECT_TRUE(has_key(*r.caps, "\x1b[[E", 63));
}

TEST(Capabilities, AnAddressThatIsNotEcma48IsSpelledOutForEveryCell) {
  const CapabilityReading r = read_capabilities("vt52", -1);
  ASSERT_TRUE(r.caps) << r.problem;
  ASSERT_EQ(r.caps->moves.addresses.size(), std::size_t{80 * 25});
  EXPECT_EQ(r.caps->moves.addresses[0], "\x1bY  ");
  EXPECT_EQ(r.caps->moves.addresses[24 * 80 + 79], "\x1bY8o");  // row 25, column 80
  EXPECT_EQ(absolute_move({80, 25}, r.caps->moves), "\x1bY8o");
  EXPECT_EQ(r.caps->colours, 0);
}

// The VT100's entry pads its strings for the terminal of 1978 ($<50>): the
// padding is the library's to send, never shown as text.
TEST(Capabilities, PaddingIsNotSentAsText) {
  const CapabilityReading r = read_capabilities("vt100", -1);
  ASSERT_TRUE(r.caps) << r.problem;
  EXPECT_EQ(r.caps->clear, "\x1b[H\x1b[J");
  EXPECT_EQ(r.caps->sgr0, "\x1b[m\x0f");
  EXPECT_EQ(r.caps->bold, "\x1b[1m");
  EXPECT_TRUE(r.caps->moves.addresses.empty()) << "its cup is CSI row ; column H, padded";
  EXPECT_EQ(r.caps->colours, 0);
}

TEST(Capabilities, OutputThatIsNoTerminalKeepsTheEcma48Sequences) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const CapabilityReading r = capabilities_of_output(fds[1]);
  ::close(fds[0]);
  ::close(fds[1]);
  ASSERT_TRUE(r.caps);
  const Capabilities today;
  EXPECT_EQ(r.caps->colours, 16);
  EXPECT_EQ(r.caps->sgr0, "\x1b[0m");
  EXPECT_EQ(r.caps->cnorm, today.cnorm);
  EXPECT_TRUE(r.caps->keys.empty());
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

// Debian's database has no entry for SyncTERM or the other ANSI-BBS clients,
// which follow ANSI.SYS: they are read as its entry instead of refused.
TEST(Capabilities, ACodePage437TerminalTheDatabaseLacksIsReadAsAnsi) {
  const CapabilityReading ansi = read_capabilities("ansi", -1);
  ASSERT_TRUE(ansi.caps) << ansi.problem;
  for (const char* term : {"syncterm", "ansi-bbs"}) {
    const CapabilityReading r = read_capabilities(term, -1);
    ASSERT_TRUE(r.caps) << term << ": " << r.problem;
    EXPECT_EQ(r.caps->colours, 8) << term;
    EXPECT_EQ(r.caps->sgr0, ansi.caps->sgr0) << term;
    EXPECT_EQ(r.caps->acsc, ansi.caps->acsc) << term;
    EXPECT_EQ(r.caps->keys, ansi.caps->keys) << term;
  }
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
