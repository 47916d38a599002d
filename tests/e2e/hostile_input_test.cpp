// Hostile keyboard input: terminal commands and replies typed into a field,
// and random bytes in random splits. What is typed is text, never a command to
// the terminal: an escape sequence or string the keyboard does not send is
// dropped whole, and one typed after a lone Escape shows as glyphs and is
// stored as bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/expected_sections.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

constexpr int kNameX = 18;
constexpr int kNameY = 3;

struct Hostile {
  const char* name;
  std::string before;  // typed, then a lone Escape if `lone_escape`
  bool lone_escape;
  std::string after;   // typed after the Escape was taken for one
  std::string stored;  // the name field afterwards
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

const Hostile kHostile[] = {
    {"ClearScreen", "ab\x1b[2J" "cd", false, "", "abcd"},
    {"CursorPositionRequest", "ab\x1b[6n" "cd", false, "", "abcd"},
    // Control strings, sent in one burst as a terminal sends its replies,
    // are dropped whole, however long.
    {"WindowTitle", "\x1b]0;x\a", false, "", ""},
    {"ColourReply", "ab\x1b]11;rgb:ffff/ffff/ffff\x1b\\cd", false, "", "abcd"},
    {"StatusReply", "ab\x1bP1$r0;1m\x1b\\cd", false, "", "abcd"},
    {"ApplicationCommand", "ab\x1b_" + std::string(5000, 'G') + "\x1b\\cd", false, "", "abcd"},
    {"LongControlSequence", "ab\x1b[" + std::string(3000, '1') + "mcd", false, "", "abcd"},
    {"LongTitle", "ab\x1b]2;" + std::string(20000, 'x') + "\acd", false, "", "abcd"},
    // A private form with an intermediate, dropped to its final byte; a bell
    // inside a sequence, executed apart from it and never stored; a title
    // cancelled by CAN, after which the typing is typed.
    {"PrivateModeRequest", "ab\x1b[?0$p" "cd", false, "", "abcd"},
    {"BellInsideAModeReply", "ab\x1b[1;\a2$y" "cd", false, "", "abcd"},
    {"TitleCancelledByCan", "ab\x1b]0;x\x18" "cd", false, "", "abcd"},
    {"EscapeThenClearScreen", "ab", true, "[2J", "ab\x1b[2J"},
    {"EscapeThenCursorPositionRequest", "", true, "[6n", "\x1b[6n"},
    {"EscapeThenWindowTitle", "", true, "]0;x\a", "\x1b]0;x\a"},
};

std::size_t count(const std::string& haystack, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

class HostileInput : public testing::TestWithParam<Hostile> {};

TEST_P(HostileInput, IsTextNeverACommandToTheTerminal) {
  const Hostile& h = GetParam();
  TempDir dir;
  PtySession app(VOK_APP_PATH);
  ASSERT_TRUE(start_in(app, dir.path()));
  app.send(" ");
  ASSERT_TRUE(comes_to_show(app, details_screen()));

  Typing t;
  t.keys(h.before);
  if (h.lone_escape) t.lone_escape(kNameX + static_cast<int>(h.before.size()), kNameY);
  t.keys(h.after).keys("\r\r\r\r");
  ASSERT_TRUE(t.play(app));
  Details typed;
  typed.name = h.stored;
  // Each byte shows as its glyph; the bell moves nothing.
  std::string shown;
  for (char c : h.stored)
    if (c != '\a') shown += c;
  Details on_screen = typed;
  on_screen.name = shown;
  ASSERT_TRUE(comes_to_show(app, choice_screen(on_screen)));
  EXPECT_EQ(app.screen().bells(), static_cast<int>(count(h.stored, "\a")));

  app.send("\r");
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), expected::header(h.stored, "", "")));
  // The one clear is the program's own first draw; no title, no request.
  EXPECT_EQ(count(app.output(), "\x1b[2J"), 1u);
  EXPECT_EQ(count(app.output(), "\x1b]"), 0u);
  EXPECT_EQ(count(app.output(), "\x1b[6n"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Typed, HostileInput, testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

// Every byte value, in random runs and splits, now and then a pause: the
// program never crashes and never stops taking keys. Keys that finish any
// application from wherever it is then bring it to its end: Enter ends a
// field, a tick-box run and the choice, and the "Y" after it is typed into
// the next field, ignored at a box, or confirms a form.
struct RandomCase {
  unsigned seed;
  bool in_forms;  // from the first form on, every position ticked; else from the intro
};

void PrintTo(const RandomCase& c, std::ostream* os) { *os << c.seed << (c.in_forms ? " in the forms" : ""); }

class RandomBytes : public testing::TestWithParam<RandomCase> {};

TEST_P(RandomBytes, NeverCrashOrHang) {
  TempDir dir;
  PtySession app(VOK_APP_PATH);
  ASSERT_TRUE(start_in(app, dir.path()));
  if (GetParam().in_forms) {
    Keyboard keyboard;
    app.send(" \r\r\r\r");
    ASSERT_TRUE(choose(every_position(), keyboard).play(app));
    ASSERT_TRUE(app.wait_for_text(24, "USe SPaCe To MaRK"));
  }

  std::mt19937 random(GetParam().seed);
  const auto ended = [&] { return app.exited() || app.signalled(); };
  for (int sent = 0; sent < 1500 && !ended();) {
    std::string chunk(1 + random() % 48, '\0');
    // Enter more often than chance would have it, to get past the fields.
    for (char& c : chunk) c = static_cast<char>(random() % 20 == 0 ? '\r' : random() % 256);
    app.send(chunk);
    sent += static_cast<int>(chunk.size());
    // Its output is read meanwhile, so that it never waits to write.
    app.wait_for([] { return false; }, PtySession::Duration(random() % 4 == 0 ? random() % 40 : 0));
  }
  ASSERT_FALSE(app.signalled()) << "ended by signal " << app.end_signal();

  for (int round = 0; round < 100 && !ended(); ++round) {
    std::string finish;
    for (int i = 0; i < 20; ++i) finish += "\rY";
    app.send(finish);
    app.wait_for(ended, PtySession::Duration(300));
  }
  ASSERT_TRUE(app.wait_exit());
  ASSERT_FALSE(app.signalled()) << "ended by signal " << app.end_signal();
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_TRUE(terminal_given_back(app));
  // A whole file: the header's title first, a line of dashes last.
  const std::string file = dir.read("Vok-App.Txt");
  EXPECT_EQ(file.substr(0, 64), std::string(15, ' ') + "VoK aPPLiCaTioN FoRM... Ya THiNK Ya GooD eNUF eH?");
  EXPECT_TRUE(file.ends_with(std::string(78, '-')));
  EXPECT_EQ(dir.listing(), "Vok-App.Txt");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomBytes,
                         testing::Values(RandomCase{1, false}, RandomCase{2, false}, RandomCase{3, true},
                                         RandomCase{4, true}),
                         [](const auto& info) {
                           return (info.param.in_forms ? "InTheForms" : "FromTheIntro") +
                                  std::to_string(info.param.seed);
                         });

}  // namespace

}  // namespace vok
