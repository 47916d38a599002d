#include "terminal/input/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "tests/support/screen_text.h"

namespace vok {

namespace {

// An extended key as DOS reads it: 0, then the scan code.
std::string ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

struct Case {
  const char* what;
  std::string bytes;
  std::string keys;
  std::vector<EntryKey> entry_keys = {};  // the terminal's entry's own
};

// Keys some terminal entries spell otherwise than the built-in forms: the
// Linux console's Shift+Tab, an SCO console's F1 and End.
const std::vector<EntryKey> kOwnKeys = {{"\x1b\t", 15}, {"\x1b[M", 59}, {"\x1b[F", 79}, {"\x1b[Y", 79}};
// One key's sequence the start of another's, as no entry here has but any may.
const std::vector<EntryKey> kNestedKeys = {{"\x1b[Q", 59}, {"\x1b[Qz", 60}};

const std::vector<Case> kCases = {
    // Ordinary keys come through as their bytes; raw mode keeps Enter 13.
    {"letters", "Hello", "Hello"},
    {"Enter", "\r", "\r"},
    {"Ctrl-J", "\n", "\n"},
    {"Tab", "\t", "\t"},
    {"Ctrl-C, Ctrl-Z, Ctrl-\\ are characters", "\x03\x1a\x1c", "\x03\x1a\x1c"},
    {"Ctrl-S, Ctrl-Q are characters", "\x13\x11", "\x13\x11"},
    {"Backspace as DEL", "\x7f", "\b"},
    {"Backspace as BS", "\b", "\b"},
    {"Ctrl-@", std::string(1, '\0'), ext(3)},
    // UTF-8 to code page 437.
    {"e acute", "\xC3\xA9", "\x82"},
    {"u umlaut among letters", "a\xC3\xBC" "b", "a\x81" "b"},
    {"sharp s", "\xC3\x9F", "\xE1"},
    {"no-break space", "\xC2\xA0", "\xFF"},
    {"black square", "\xE2\x96\xA0", "\xFE"},
    {"light shade", "\xE2\x96\x91", "\xB0"},
    {"smiley glyph", "\xE2\x98\xBA", "\x01"},
    {"euro sign has no code", "a\xE2\x82\xAC" "b", "ab"},
    {"emoji has no code", "\xF0\x9F\x98\x80" "c", "c"},
    {"stray continuation byte", "\x80" "a", "a"},
    {"cut-short character", "\xC3" "a", "a"},
    {"overlong two-byte form", "\xC1\x81", ""},
    {"overlong three-byte form", "\xE0\x81\x81" "z", "z"},
    {"byte that never leads", "\xFF" "a", "a"},
    // The sequences of the terminal's entry, beside the built-in forms.
    {"entry Shift+Tab", "\x1b\t", ext(15), kOwnKeys},
    {"Alt+Tab is no key without it", "\x1b\t", ""},
    {"entry F1 among letters", "a\x1b[Mb", "a" + ext(59) + "b", kOwnKeys},
    {"entry End", "\x1b[Y", ext(79), kOwnKeys},
    {"built-in forms stay", "\x1b[A\x1bOP\x1b[[A", ext(72) + ext(59) + ext(59), kOwnKeys},
    {"entry sequence in Alt's Escape", "\x1b\x1b[M", ext(59), kOwnKeys},
    {"an entry key that is no Escape sequence stays a character", "\b", "\b", {{"\b", 75}}},
    {"the longer of two entry keys", "\x1b[Qz", ext(60), kNestedKeys},
    {"the shorter of two entry keys, then a letter", "\x1b[Qa", ext(59) + "a", kNestedKeys},
    // Cursor keys, CSI and SS3, with and without modifiers.
    {"up", "\x1b[A", ext(72)},
    {"down", "\x1b[B", ext(80)},
    {"right", "\x1b[C", ext(77)},
    {"left", "\x1b[D", ext(75)},
    {"up, application mode", "\x1bOA", ext(72)},
    {"down, application mode", "\x1bOB", ext(80)},
    {"right, application mode", "\x1bOC", ext(77)},
    {"left, application mode", "\x1bOD", ext(75)},
    {"Ctrl+up, xterm", "\x1b[1;5A", ext(72)},
    {"Shift+left, xterm", "\x1b[1;2D", ext(75)},
    {"Shift+up, rxvt", "\x1b[a", ext(72)},
    {"Ctrl+down, rxvt", "\x1bOb", ext(80)},
    {"Ctrl+right, old xterm", "\x1bO5C", ext(77)},
    // Home, End and the editing keys.
    {"Home, xterm", "\x1b[H", ext(71)},
    {"End, xterm", "\x1b[F", ext(79)},
    {"Home, application mode", "\x1bOH", ext(71)},
    {"End, application mode", "\x1bOF", ext(79)},
    {"Home, Linux console and tmux", "\x1b[1~", ext(71)},
    {"End, Linux console and tmux", "\x1b[4~", ext(79)},
    {"Home, rxvt", "\x1b[7~", ext(71)},
    {"End, rxvt", "\x1b[8~", ext(79)},
    {"Ctrl+Home", "\x1b[1;5H", ext(71)},
    {"Insert", "\x1b[2~", ext(82)},
    {"Delete", "\x1b[3~", ext(83)},
    {"PgUp", "\x1b[5~", ext(73)},
    {"PgDn", "\x1b[6~", ext(81)},
    {"Shift+Delete, xterm", "\x1b[3;2~", ext(83)},
    {"Shift+Insert, rxvt", "\x1b[2$", ext(82)},
    {"Shift+Delete, rxvt, then a letter", "\x1b[3$k", ext(83) + "k"},
    {"Ctrl+PgUp, rxvt", "\x1b[5^", ext(73)},
    {"Shift+Tab", "\x1b[Z", ext(15)},
    // Function keys in each terminal's forms.
    {"F1, xterm", "\x1bOP", ext(59)},
    {"F2, xterm", "\x1bOQ", ext(60)},
    {"F3, xterm", "\x1bOR", ext(61)},
    {"F4, xterm", "\x1bOS", ext(62)},
    {"Shift+F1, xterm", "\x1b[1;2P", ext(59)},
    {"F1, PuTTY", "\x1b[11~", ext(59)},
    {"F2, PuTTY", "\x1b[12~", ext(60)},
    {"F3, PuTTY", "\x1b[13~", ext(61)},
    {"F4, PuTTY", "\x1b[14~", ext(62)},
    {"F1, Linux console", "\x1b[[A", ext(59)},
    {"F2, Linux console", "\x1b[[B", ext(60)},
    {"F3, Linux console", "\x1b[[C", ext(61)},
    {"F4, Linux console", "\x1b[[D", ext(62)},
    {"F5, Linux console", "\x1b[[E", ext(63)},
    {"F5", "\x1b[15~", ext(63)},
    {"F6", "\x1b[17~", ext(64)},
    {"F7", "\x1b[18~", ext(65)},
    {"F8", "\x1b[19~", ext(66)},
    {"F9", "\x1b[20~", ext(67)},
    {"F10", "\x1b[21~", ext(68)},
    {"F11", "\x1b[23~", ext(133)},
    {"F12", "\x1b[24~", ext(134)},
    {"Ctrl+F5", "\x1b[15;5~", ext(63)},
    // Alt with a key: its PC scan code.
    {"Alt+D", "\x1b" "d", ext(32)},
    {"Alt+Shift+D", "\x1b" "D", ext(32)},
    {"Alt+Q", "\x1bq", ext(16)},
    {"Alt+P", "\x1bp", ext(25)},
    {"Alt+A", "\x1b" "a", ext(30)},
    {"Alt+L", "\x1bl", ext(38)},
    {"Alt+Z", "\x1bz", ext(44)},
    {"Alt+X", "\x1bx", ext(45)},
    {"Alt+M", "\x1bm", ext(50)},
    {"Alt+1", "\x1b" "1", ext(120)},
    {"Alt+0", "\x1b" "0", ext(129)},
    {"Alt+=", "\x1b=", ext(131)},
    {"Alt+up, PuTTY", "\x1b\x1b[A", ext(72)},
    {"Escape, then Alt+X", "\x1b\x1bx", "\x1b" + ext(45)},
    // Whatever the keyboard does not know is dropped whole.
    {"Alt+comma", "\x1b,", ""},
    {"Alt+Ctrl-A", "\x1b\x01", ""},
    {"Alt+e acute", "\x1b\xC3\xA9" "k", "k"},
    {"unknown VT220 key", "\x1b[99~" "k", "k"},
    {"paste start", "\x1b[200~", ""},
    {"focus report", "\x1b[I", ""},
    {"device attributes reply", "\x1b[?1;2c", ""},
    {"unknown SS3 key", "\x1bOx", ""},
    {"unknown Linux console key", "\x1b[[Z", ""},
    {"long parameter run", "\x1b[" + std::string(40, '1') + "~" "k", "k"},
    // A sequence longer than any key is dropped to its final byte, however long.
    {"overlong CSI run", "\x1b[" + std::string(300, '1') + "A" "k", "k"},
    {"overlong CSI run with intermediates", "\x1b[" + std::string(300, '1') + "  q" "k", "k"},
    {"overlong SS3 run", "\x1bO" + std::string(300, '5') + "P" "k", "k"},
    {"Enter inside an overlong CSI run is no key", "\x1b[" + std::string(300, '1') + "\r~" "k", "k"},
    {"overlong CSI cut by a key", "\x1b[" + std::string(300, '1') + "\x1b[B", ext(80)},
    {"overlong CSI cancelled by CAN", "\x1b[" + std::string(300, '1') + "\x18" "k", "k"},
    {"overlong CSI cancelled by SUB", "\x1b[" + std::string(300, '1') + "\x1a" "k", "k"},
    // Private forms, intermediates and replies are dropped whole, up to their
    // final byte, whatever their parameters would spell as a key.
    {"DECRQM, private", "\x1b[?0$p" "k", "k"},
    {"DECRPM reply, private", "\x1b[?2004;1$y" "k", "k"},
    {"DECRPM reply, ANSI", "\x1b[1;2$y" "k", "k"},
    {"DECRQM, ANSI", "\x1b[0$p" "k", "k"},
    {"private cursor-style form", "\x1b[?5A" "k", "k"},
    {"private VT220-style form", "\x1b[>3~" "k", "k"},
    {"secondary device attributes reply", "\x1b[>41;390;0c" "k", "k"},
    {"cursor style request", "\x1b[2 q" "k", "k"},
    {"parameter after an intermediate", "\x1b[1!2A" "k", "k"},
    // Inside a sequence a control is executed apart from it and the sequence
    // goes on; CAN and SUB cancel it.
    {"BEL inside a CSI", "\x1b[1\a;5A" "k", ext(72) + "k"},
    {"BEL inside a private CSI", "\x1b[?1\a;2$y" "k", "k"},
    {"Enter inside a CSI is no key", "\x1b[1\r~" "k", ext(71) + "k"},
    {"controls inside a CSI", "\x1b[\t3\n\b\x7f~", ext(83)},
    {"CSI cancelled by CAN", "\x1b[1;5\x18" "A", "A"},
    {"CSI cancelled by SUB", "\x1b[?0$\x1a" "p", "p"},
    // Control strings, which terminals send as replies, are no keys: dropped
    // whole, ended by BEL or by ST (Escape and a backslash).
    {"OSC colour reply, BEL", "\x1b]11;rgb:ffff/ffff/ffff\a" "k", "k"},
    {"OSC colour reply, ST", "\x1b]10;rgb:0000/0000/0000\x1b\\" "k", "k"},
    {"OSC title", "a\x1b]0;x\a" "b", "ab"},
    {"DCS status reply", "\x1bP1$r0;1m\x1b\\" "k", "k"},
    {"DCS terminal name reply", "\x1bP>|xterm(390)\x1b\\" "k", "k"},
    {"APC", "\x1b_Gi=1;OK\x1b\\" "k", "k"},
    {"PM", "\x1b^private\x1b\\" "k", "k"},
    {"SOS", "\x1bXstart of string\x1b\\" "k", "k"},
    {"string holding Enter, UTF-8 and CSI bytes", "\x1b]52;c;\r\xC3\xA9[A\x9b\a" "k", "k"},
    {"long OSC", "\x1b]" + std::string(3000, 'x') + "\a" "k", "k"},
    {"long DCS", "\x1bP" + std::string(3000, '1') + "\x1b\\" "k", "k"},
    {"string cut by a key", "\x1b]11;rgb\x1b[A", ext(72)},
    {"string in a string", "\x1bP\x1b]0;x\a" "k", "k"},
    {"strings in a row", "\x1b]0;a\a\x1bPb\x1b\\\x1b_c\x1b\\" "k", "k"},
    {"OSC cancelled by CAN", "\x1b]0;title\x18" "k", "k"},
    {"OSC cancelled by SUB", "\x1b]0;title\x1a" "k", "k"},
    {"DCS cancelled by CAN", "\x1bP1$r0m\x18" "k", "k"},
    {"APC cancelled by SUB", "\x1b_Gi=1\x1a" "k", "k"},
    {"OSC cancelled at once", "\x1b]\x18" "k", "k"},
    {"sequence cut by a character beyond ASCII", "\x1b[1\xC3\xA9", "\x82"},
    {"sequence cut by another", "\x1b[\x1b[B", ext(80)},
    {"keys in a row", "a\x1b[Ab\x1b[B\x1bOP", "a" + ext(72) + "b" + ext(80) + ext(59)},
};

void PrintTo(const Case& c, std::ostream* os) { *os << printable(c.bytes); }

class KeyDecoderTable : public testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTable, DecodesInOneRead) {
  const Case& c = GetParam();
  KeyDecoder d(c.entry_keys);
  EXPECT_EQ(printable(d.feed(c.bytes)), printable(c.keys)) << printable(c.bytes);
  EXPECT_FALSE(d.wait_left().has_value()) << "bytes left pending";
}

TEST_P(KeyDecoderTable, DecodesAByteAtATime) {
  const Case& c = GetParam();
  KeyDecoder d(c.entry_keys);
  std::string keys;
  for (char b : c.bytes) keys += d.feed(std::string(1, b));
  EXPECT_EQ(printable(keys), printable(c.keys)) << printable(c.bytes);
}

TEST_P(KeyDecoderTable, DecodesAcrossEverySplit) {
  const Case& c = GetParam();
  for (std::size_t at = 1; at < c.bytes.size(); ++at) {
    KeyDecoder d(c.entry_keys);
    std::string keys = d.feed(c.bytes.substr(0, at));
    keys += d.feed(c.bytes.substr(at));
    EXPECT_EQ(printable(keys), printable(c.keys)) << printable(c.bytes) << " split at " << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderTable, testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

TEST(KeyDecoder, EveryCodePage437GlyphTypesItsByte) {
  KeyDecoder d;
  for (unsigned b = 1; b < 256; ++b) {
    if (b < 32 || b == 127) continue;  // typed as control bytes, checked above
    std::string utf8;
    cp437::append_utf8(utf8, cp437::kGlyphs[b]);
    EXPECT_EQ(printable(d.feed(utf8)), printable(std::string(1, static_cast<char>(b)))) << b;
  }
}

TEST(KeyDecoderWait, ALoneEscapeIsEscapeOnceTheWaitHasPassed) {
  KeyDecoder d;
  EXPECT_EQ(d.feed("\x1b"), "");
  EXPECT_EQ(d.wait_left(), KeyDecoder::kEscapeWaitMs);
  EXPECT_EQ(d.elapsed(KeyDecoder::kEscapeWaitMs - 1), "");
  EXPECT_EQ(d.wait_left(), 1u);
  EXPECT_EQ(d.elapsed(1), "\x1b");
  EXPECT_FALSE(d.wait_left().has_value());
}

TEST(KeyDecoderWait, ASequenceCompletedJustBeforeTheWaitEndsIsItsKey) {
  KeyDecoder d;
  d.feed("\x1b");
  d.elapsed(KeyDecoder::kEscapeWaitMs - 1);
  EXPECT_EQ(d.feed("[A"), ext(72));
}

TEST(KeyDecoderWait, BytesAfterTheWaitAreKeysOfTheirOwn) {
  KeyDecoder d;
  d.feed("\x1b");
  EXPECT_EQ(d.elapsed(KeyDecoder::kEscapeWaitMs), "\x1b");
  EXPECT_EQ(d.feed("[A"), "[A");
}

TEST(KeyDecoderWait, EachByteStartsTheWaitAgain) {
  KeyDecoder d;
  d.feed("\x1b[");
  d.elapsed(KeyDecoder::kEscapeWaitMs - 5);
  d.feed("1");
  EXPECT_EQ(d.elapsed(KeyDecoder::kEscapeWaitMs - 5), "");
  EXPECT_EQ(d.feed("~"), ext(71));
}

TEST(KeyDecoderWait, QuietTimeBeforeAnEscapeDoesNotCount) {
  KeyDecoder d;
  EXPECT_EQ(d.elapsed(1000), "");
  d.feed("\x1b");
  EXPECT_EQ(d.elapsed(KeyDecoder::kEscapeWaitMs - 1), "");
}

TEST(KeyDecoderWait, WhatTheWaitSettles) {
  const struct {
    std::string pending;
    std::string keys;
  } cases[] = {
      {"\x1b", "\x1b"},
      {"\x1b\x1b", "\x1b\x1b"},
      {"\x1bO", ext(24)},  // Alt+Shift+O, which starts SS3
      {"\x1b\x1bO", std::string("\x1b").append(ext(24))},
      {"\x1bP", ext(25)},  // Alt+Shift+P, which starts DCS
      {"\x1bX", ext(45)},  // Alt+Shift+X, which starts SOS
      {"\x1b]", ""},       // Alt+], which starts OSC, has no scan code
      {"\x1b_", ""},
      {"\x1b]11;rgb:ff", ""},  // a string cut short
      {"\x1b[" + std::string(300, '1'), ""},  // an overlong sequence cut short
      {"\x1b[", ""},       // a sequence cut short
      {"\x1b[1;5", ""},
      {"\x1b[[", ""},
      {"\xE2\x96", ""},    // a character cut short
      {"\x1b\xC3", ""},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    EXPECT_EQ(d.feed(c.pending), "") << printable(c.pending);
    const std::optional<unsigned> wait = d.wait_left();
    ASSERT_TRUE(wait.has_value()) << printable(c.pending);
    EXPECT_EQ(printable(d.elapsed(*wait)), printable(c.keys)) << printable(c.pending);
    EXPECT_EQ(d.feed("k"), "k") << "after " << printable(c.pending);
  }
}

// A character's bytes may come apart on a slow link: the rest is waited for
// far longer than an Escape's sequence, each byte starting the wait again.
// Escape, alone or before a character, keeps its short wait.
TEST(KeyDecoderWait, ACharacterWaitsForItsBytesOnBothSidesOfItsWait) {
  const struct {
    const char* what;
    std::vector<std::string> pieces;  // fed with the pause between each two
    unsigned pause_ms;
    std::string keys;
  } cases[] = {
      {"e acute parted by just under the wait", {"\xC3", "\xA9"}, KeyDecoder::kCharacterWaitMs - 1, "\x82"},
      {"e acute parted by the wait", {"\xC3", "\xA9"}, KeyDecoder::kCharacterWaitMs, ""},
      {"black square in three pieces", {"\xE2", "\x96", "\xA0"}, KeyDecoder::kCharacterWaitMs - 1, "\xFE"},
      {"black square whose last byte comes late", {"\xE2\x96", "\xA0"}, KeyDecoder::kCharacterWaitMs, ""},
      {"Alt+e acute keeps the Escape wait", {"\x1b\xC3", "\xA9"}, KeyDecoder::kEscapeWaitMs, ""},
      {"Escape, then e acute", {"\x1b", "\xC3\xA9"}, KeyDecoder::kEscapeWaitMs, "\x1b\x82"},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    std::string keys = d.feed(c.pieces.front());
    for (std::size_t i = 1; i < c.pieces.size(); ++i) {
      keys += d.elapsed(c.pause_ms);
      keys += d.feed(c.pieces[i]);
    }
    keys += d.feed("k");
    EXPECT_EQ(printable(keys), printable(c.keys + "k")) << c.what;
  }
}

TEST(KeyDecoderWait, TheWaitLeftIsTheWaitOfWhatIsPending) {
  const struct {
    std::string pending;
    unsigned wait;
  } cases[] = {
      {"\x1b", KeyDecoder::kEscapeWaitMs},
      {"\x1b[1;5", KeyDecoder::kEscapeWaitMs},
      {"\x1b\xC3", KeyDecoder::kEscapeWaitMs},
      {"\x1b]0;title", KeyDecoder::kEscapeWaitMs},
      {"\xC3", KeyDecoder::kCharacterWaitMs},
      {"ab\xE2\x96", KeyDecoder::kCharacterWaitMs},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    d.feed(c.pending);
    EXPECT_EQ(d.wait_left(), c.wait) << printable(c.pending);
    EXPECT_EQ(d.elapsed(c.wait - 1), "") << printable(c.pending);
    EXPECT_EQ(d.wait_left(), 1u) << printable(c.pending);
  }
}

TEST(KeyDecoderWait, AnEntryKeyThatCouldGoOnIsItsKeyOnceTheWaitHasPassed) {
  KeyDecoder d(kNestedKeys);
  EXPECT_EQ(d.feed("\x1b[Q"), "");
  EXPECT_EQ(d.elapsed(KeyDecoder::kEscapeWaitMs - 1), "");
  EXPECT_EQ(printable(d.elapsed(1)), printable(ext(59)));
  EXPECT_FALSE(d.wait_left());
}

// A person's Alt+] and then typing, after the wait: the typing is typed.
TEST(KeyDecoderWait, AStringEndsWithTheBurstItCameIn) {
  for (const std::string opener : {"\x1b]", "\x1bP", "\x1b]0;ti"}) {
    KeyDecoder d;
    d.feed(opener);
    d.elapsed(KeyDecoder::kEscapeWaitMs);
    EXPECT_EQ(d.feed("abc"), "abc") << printable(opener);
  }
  KeyDecoder d;
  d.feed("\x1b]0;");
  d.elapsed(KeyDecoder::kEscapeWaitMs - 1);
  EXPECT_EQ(d.feed("still the title\a" "k"), "k");
}

// However long a string or sequence, and however it arrives, the decoder
// keeps no more than the longest key sequence.
TEST(KeyDecoder, HoldsNoMoreThanTheLongestSequenceWhateverIsFed) {
  const std::string body(1 << 20, '1');
  for (const std::string opener : {"\x1b[", "\x1bO", "\x1b]", "\x1bP", "\x1b_", "\x1b^", "\x1bX"}) {
    KeyDecoder whole;
    EXPECT_EQ(whole.feed(opener + body), "") << printable(opener);
    EXPECT_LE(whole.held(), 256u) << printable(opener);
    KeyDecoder pieces;
    pieces.feed(opener);
    for (std::size_t at = 0; at < body.size(); at += 4096) {
      EXPECT_EQ(pieces.feed(std::string_view(body).substr(at, 4096)), "");
      ASSERT_LE(pieces.held(), 256u) << printable(opener);
    }
    EXPECT_EQ(printable(pieces.feed("~\x1b\\k")), "k") << printable(opener);
  }
}

TEST(KeyDecoderWait, FlushSettlesAtOnce) {
  KeyDecoder d;
  d.feed("ab\x1b");
  EXPECT_EQ(d.flush(), "\x1b");
  EXPECT_FALSE(d.wait_left().has_value());
}

}  // namespace

}  // namespace vok
