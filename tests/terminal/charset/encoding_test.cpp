// Each encoding's glyph for a byte and byte for a typed character, and which
// encoding a terminal and a locale get.
#include "terminal/charset/encoding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "terminal/charset/encoding_choice.h"
#include "terminal/input/key_decoder.h"
#include "terminal/tty/capabilities.h"
#include "tests/support/screen_text.h"

namespace vok {

namespace {

Capabilities entry(const char* term) {
  const CapabilityReading r = read_capabilities(term, -1);
  return r.caps ? *r.caps : Capabilities{};
}

// The encodings under test, by name: the locale's codeset with the
// line-drawing set of a terminal's entry.
std::unique_ptr<Encoding> make(const std::string& name) {
  if (name == "utf8") return make_utf8_encoding();
  if (name == "cp437") return make_cp437_encoding();
  if (name == "ascii_screen") return make_codeset_encoding("ANSI_X3.4-1968", entry("screen"));
  if (name == "ascii_xterm") return make_codeset_encoding("ANSI_X3.4-1968", entry("xterm-256color"));
  if (name == "ascii_no_line_drawing") return make_codeset_encoding("ANSI_X3.4-1968", Capabilities{});
  if (name == "latin1_xterm") return make_codeset_encoding("ISO-8859-1", entry("xterm-256color"));
  if (name == "koi8r_linux") return make_codeset_encoding("KOI8-R", entry("linux"));
  if (name == "eucjp_xterm") return make_codeset_encoding("EUC-JP", entry("xterm-256color"));
  if (name == "unknown_codeset") return make_codeset_encoding("NO-SUCH-CODESET", entry("xterm-256color"));
  return nullptr;
}

const std::vector<std::string> kEncodings = {"utf8",         "cp437",       "ascii_screen",
                                             "ascii_xterm",  "ascii_no_line_drawing", "latin1_xterm",
                                             "koi8r_linux",  "eucjp_xterm", "unknown_codeset"};

std::string test_name(std::string s) {
  for (char& c : s)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  return s;
}

struct GlyphCase {
  std::string encoding;
  unsigned ch;
  std::string bytes;
  bool line_drawing = false;
};

void PrintTo(const GlyphCase& c, std::ostream* os) { *os << c.encoding << " byte " << c.ch; }

class EncodingGlyph : public testing::TestWithParam<GlyphCase> {};

TEST_P(EncodingGlyph, ShowsTheByteAsThisGlyph) {
  const GlyphCase& c = GetParam();
  const auto e = make(c.encoding);
  const Glyph g = e->glyph(static_cast<std::uint8_t>(c.ch));
  EXPECT_EQ(printable(std::string(g.bytes)), printable(c.bytes)) << c.encoding << " byte " << c.ch;
  EXPECT_EQ(g.line_drawing, c.line_drawing) << c.encoding << " byte " << c.ch;
}

constexpr bool kLineDrawing = true;

INSTANTIATE_TEST_SUITE_P(
    Glyphs, EncodingGlyph,
    testing::Values(
        // UTF-8: every byte as its PC glyph, byte 0 as a blank.
        GlyphCase{"utf8", 0x00, " "}, GlyphCase{"utf8", 'A', "A"}, GlyphCase{"utf8", 0xC4, "─"},
        GlyphCase{"utf8", 0x01, "☺"}, GlyphCase{"utf8", 0xFE, "■"}, GlyphCase{"utf8", 0x7F, "⌂"},
        GlyphCase{"utf8", 0xB0, "░"},
        // Code page 437: the bytes themselves, the control codes as the nearest ASCII.
        GlyphCase{"cp437", 0x00, " "}, GlyphCase{"cp437", 'A', "A"}, GlyphCase{"cp437", 0xC4, "\xC4"},
        GlyphCase{"cp437", 0x82, "\x82"}, GlyphCase{"cp437", 0xFF, "\xFF"}, GlyphCase{"cp437", 0xFE, "\xFE"},
        GlyphCase{"cp437", 0x01, "o"}, GlyphCase{"cp437", 0x1B, "<"}, GlyphCase{"cp437", 0x0A, "o"},
        GlyphCase{"cp437", 0x0D, "d"}, GlyphCase{"cp437", 0x07, "*"}, GlyphCase{"cp437", 0x7F, "^"},
        // The C locale: box drawing in the line-drawing set, double lines as
        // single ones; the nearest ASCII for the rest.
        GlyphCase{"ascii_screen", 0xC4, "q", kLineDrawing}, GlyphCase{"ascii_screen", 0xCD, "q", kLineDrawing},
        GlyphCase{"ascii_screen", 0xB3, "x", kLineDrawing}, GlyphCase{"ascii_screen", 0xBA, "x", kLineDrawing},
        GlyphCase{"ascii_screen", 0xC9, "l", kLineDrawing}, GlyphCase{"ascii_screen", 0xBC, "j", kLineDrawing},
        GlyphCase{"ascii_screen", 0xBF, "k", kLineDrawing}, GlyphCase{"ascii_screen", 0xC0, "m", kLineDrawing},
        GlyphCase{"ascii_screen", 0xC5, "n", kLineDrawing}, GlyphCase{"ascii_screen", 0xB5, "u", kLineDrawing},
        GlyphCase{"ascii_screen", 0xC7, "t", kLineDrawing}, GlyphCase{"ascii_screen", 0xCF, "v", kLineDrawing},
        GlyphCase{"ascii_screen", 0xD2, "w", kLineDrawing}, GlyphCase{"ascii_screen", 0xB0, "."},
        GlyphCase{"ascii_screen", 0xB1, ":"}, GlyphCase{"ascii_screen", 0xB2, "%"},
        GlyphCase{"ascii_screen", 0xDB, "#"}, GlyphCase{"ascii_screen", 0xDC, "_"},
        GlyphCase{"ascii_screen", 0xDD, "["}, GlyphCase{"ascii_screen", 0xDE, "]"},
        GlyphCase{"ascii_screen", 0xDF, "\""}, GlyphCase{"ascii_screen", 0x82, "e"},
        GlyphCase{"ascii_screen", 0x8E, "A"}, GlyphCase{"ascii_screen", 0x80, "C"},
        GlyphCase{"ascii_screen", 0xA4, "n"}, GlyphCase{"ascii_screen", 0xE1, "s"},
        GlyphCase{"ascii_screen", 0xF0, "="}, GlyphCase{"ascii_screen", 0xF9, "."},
        GlyphCase{"ascii_screen", 0xFE, "#"}, GlyphCase{"ascii_screen", 0xFF, " "},
        GlyphCase{"ascii_screen", 0x00, " "}, GlyphCase{"ascii_screen", 0x01, "o"},
        GlyphCase{"ascii_screen", 0x14, "P"}, GlyphCase{"ascii_screen", 0x7F, "^"},
        GlyphCase{"ascii_screen", 'z', "z"}, GlyphCase{"ascii_xterm", 0xC4, "q", kLineDrawing},
        // No line-drawing set: box drawing as ASCII too.
        GlyphCase{"ascii_no_line_drawing", 0xC4, "-"}, GlyphCase{"ascii_no_line_drawing", 0xCD, "="},
        GlyphCase{"ascii_no_line_drawing", 0xB3, "|"}, GlyphCase{"ascii_no_line_drawing", 0xBA, "|"},
        GlyphCase{"ascii_no_line_drawing", 0xC9, "+"}, GlyphCase{"ascii_no_line_drawing", 0xC5, "+"},
        GlyphCase{"unknown_codeset", 0x82, "e"}, GlyphCase{"unknown_codeset", 0xC4, "q", kLineDrawing},
        // Latin-1 has some glyphs of its own, ¶ of the control codes among them.
        GlyphCase{"latin1_xterm", 0x82, "\xE9"}, GlyphCase{"latin1_xterm", 0xE1, "\xDF"},
        GlyphCase{"latin1_xterm", 0x9C, "\xA3"}, GlyphCase{"latin1_xterm", 0xF8, "\xB0"},
        GlyphCase{"latin1_xterm", 0xFF, "\xA0"}, GlyphCase{"latin1_xterm", 0x14, "\xB6"},
        GlyphCase{"latin1_xterm", 0xC4, "q", kLineDrawing}, GlyphCase{"latin1_xterm", 0xB0, "."},
        GlyphCase{"latin1_xterm", 0xE0, "a"}, GlyphCase{"latin1_xterm", 0x01, "o"},
        // KOI8-R has box drawing and shades of its own.
        GlyphCase{"koi8r_linux", 0xC4, "\x80"}, GlyphCase{"koi8r_linux", 0xCD, "\xA0"},
        GlyphCase{"koi8r_linux", 0xB0, "\x90"}, GlyphCase{"koi8r_linux", 0x82, "e"},
        // A codeset of several bytes a character: one cell stays one byte.
        GlyphCase{"eucjp_xterm", 0xE0, "a"}, GlyphCase{"eucjp_xterm", 0xC4, "q", kLineDrawing}),
    [](const auto& info) {
      return test_name(info.param.encoding + "_" + std::to_string(info.param.ch));
    });

class EveryEncoding : public testing::TestWithParam<std::string> {};

TEST_P(EveryEncoding, NoByteShowsAsAControlAndEveryCellIsOneCharacter) {
  const auto e = make(GetParam());
  const bool utf8 = GetParam() == "utf8";
  for (unsigned b = 0; b < 256; ++b) {
    const Glyph g = e->glyph(static_cast<std::uint8_t>(b));
    ASSERT_FALSE(g.bytes.empty()) << b;
    EXPECT_TRUE(utf8 || g.bytes.size() == 1) << b;
    for (const char c : g.bytes) {
      const auto u = static_cast<unsigned char>(c);
      EXPECT_TRUE(u >= 0x20 && u != 0x7F) << "byte " << b << " shows as " << printable(std::string(g.bytes));
    }
    EXPECT_TRUE(!g.line_drawing || !e->line_drawing().start.empty()) << b;
  }
}

TEST_P(EveryEncoding, TypingWhatAByteShowsAsTypesTheByte) {
  // Where the terminal shows a byte as a character of its own (not the line
  // drawing or the nearest ASCII, which stand for several bytes), typing that
  // character gives the byte back.
  const auto e = make(GetParam());
  int round_trips = 0;
  for (unsigned b = 0x80; b < 256; ++b) {
    const Glyph g = e->glyph(static_cast<std::uint8_t>(b));
    if (g.line_drawing || static_cast<unsigned char>(g.bytes[0]) < 0x80) continue;
    KeyDecoder d({}, *e);
    EXPECT_EQ(printable(d.feed(g.bytes)), printable(std::string(1, static_cast<char>(b)))) << b;
    ++round_trips;
  }
  const int expected = GetParam() == "utf8" || GetParam() == "cp437" ? 128
                       : GetParam() == "latin1_xterm"                 ? 53
                       : GetParam() == "koi8r_linux"                  ? 61
                                                                      : 0;
  EXPECT_EQ(round_trips, expected);
}

INSTANTIATE_TEST_SUITE_P(Encodings, EveryEncoding, testing::ValuesIn(kEncodings),
                         [](const auto& info) { return test_name(info.param); });

TEST(EncodingLineDrawing, TheSwitchesAreTheEntrysAndOnlyWhereAGlyphNeedsThem) {
  const LineDrawingSwitch screen = make("ascii_screen")->line_drawing();
  EXPECT_EQ(printable(screen.start), printable("\x0e"));
  EXPECT_EQ(printable(screen.end), printable("\x0f"));
  EXPECT_EQ(printable(screen.enable), printable("\x1b(B\x1b)0"));
  const LineDrawingSwitch xterm = make("ascii_xterm")->line_drawing();
  EXPECT_EQ(printable(xterm.start), printable("\x1b(0"));
  EXPECT_EQ(printable(xterm.end), printable("\x1b(B"));
  EXPECT_EQ(xterm.enable, "");
  for (const char* none : {"utf8", "cp437", "ascii_no_line_drawing", "koi8r_linux"}) {
    const LineDrawingSwitch s = make(none)->line_drawing();
    EXPECT_EQ(s.start + s.end + s.enable, "") << none;
  }
}

struct TypedCase {
  std::string encoding;
  const char* what;
  std::string bytes;
  std::string keys;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.encoding << ": " << c.what; }

class EncodingKeys : public testing::TestWithParam<TypedCase> {};

TEST_P(EncodingKeys, DecodesAtOnceAndAcrossEverySplit) {
  const TypedCase& c = GetParam();
  const auto e = make(c.encoding);
  KeyDecoder whole({}, *e);
  EXPECT_EQ(printable(whole.feed(c.bytes)), printable(c.keys)) << printable(c.bytes);
  for (std::size_t at = 1; at < c.bytes.size(); ++at) {
    KeyDecoder d({}, *e);
    std::string keys = d.feed(c.bytes.substr(0, at));
    keys += d.feed(c.bytes.substr(at));
    EXPECT_EQ(printable(keys), printable(c.keys)) << printable(c.bytes) << " split at " << at;
  }
}

// An extended key as DOS reads it: 0, then the scan code.
std::string ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

INSTANTIATE_TEST_SUITE_P(
    Keys, EncodingKeys,
    testing::Values(
        TypedCase{"utf8", "e acute", "\xC3\xA9", "\x82"},
        TypedCase{"utf8", "box drawing", "\xE2\x94\x80", "\xC4"},
        TypedCase{"utf8", "Latin-1 byte", "\xE9" "a", "a"},
        // Code page 437: every byte as it is; the keyboard's own bytes keep their meaning.
        TypedCase{"cp437", "e acute", "\x82", "\x82"},
        TypedCase{"cp437", "box drawing and shade", "\xC4\xB0", "\xC4\xB0"},
        TypedCase{"cp437", "pound among letters", "a\x9C" "b", "a\x9C" "b"},
        TypedCase{"cp437", "no-break space", "\xFF", "\xFF"},
        TypedCase{"cp437", "Backspace", "\x7f", "\b"},
        TypedCase{"cp437", "Enter", "\r", "\r"},
        TypedCase{"cp437", "cursor up", "\x1b[A", ext(72)},
        TypedCase{"cp437", "UTF-8 e acute is two characters", "\xC3\xA9", "\xC3\xA9"},
        // Latin-1: a character that code page 437 has becomes its byte; one it lacks is dropped.
        TypedCase{"latin1_xterm", "e acute", "\xE9", "\x82"},
        TypedCase{"latin1_xterm", "sharp s", "\xDF", "\xE1"},
        TypedCase{"latin1_xterm", "pound", "\xA3", "\x9C"},
        TypedCase{"latin1_xterm", "no-break space", "\xA0", "\xFF"},
        TypedCase{"latin1_xterm", "u umlaut among letters", "a\xFC" "b", "a\x81" "b"},
        TypedCase{"latin1_xterm", "O stroke has no code", "x\xD8" "y", "xy"},
        TypedCase{"latin1_xterm", "C1 control", "\x85" "z", "z"},
        TypedCase{"latin1_xterm", "UTF-8 e acute is two Latin-1 characters without codes", "\xC3\xA9", ""},
        TypedCase{"latin1_xterm", "Alt with e acute", "\x1b\xE9" "k", "k"},
        // ASCII: nothing above 127 can be typed.
        TypedCase{"ascii_screen", "Latin-1 byte", "\xE9" "x", "x"},
        TypedCase{"ascii_screen", "UTF-8 bytes", "\xC3\xA9" "x", "x"},
        TypedCase{"ascii_screen", "letters", "Hello", "Hello"},
        // KOI8-R: box drawing of its own; Cyrillic has no code.
        TypedCase{"koi8r_linux", "horizontal line", "\x80", "\xC4"},
        TypedCase{"koi8r_linux", "Cyrillic a", "\xC1" "b", "b"},
        // EUC-JP: characters of two bytes, even when they come apart.
        TypedCase{"eucjp_xterm", "alpha", "\xA6\xC1", "\xE0"},
        TypedCase{"eucjp_xterm", "alpha between letters", "a\xA6\xC1" "b", "a\xE0" "b"},
        TypedCase{"eucjp_xterm", "kanji has no code", "\xB4\xC1" "c", "c"},
        TypedCase{"eucjp_xterm", "a lead byte and no trail", "\xA6" "c", "c"}),
    [](const auto& info) { return test_name(info.param.encoding + "_" + info.param.what); });

TEST(EncodingKeysWait, ACharacterCutShortIsDroppedOnceTheWaitHasPassed) {
  const auto e = make("eucjp_xterm");
  KeyDecoder d({}, *e);
  EXPECT_EQ(d.feed("\xA6"), "");
  EXPECT_EQ(d.elapsed(KeyDecoder::kCharacterWaitMs - 1), "");
  EXPECT_EQ(d.elapsed(1), "");
  EXPECT_FALSE(d.wait_left().has_value());
  EXPECT_EQ(d.feed("k"), "k");
}

struct ChoiceCase {
  bool cp437;
  const char* term;
  const char* codeset;
  const char* shows_horizontal_line_as;  // what byte 0xC4 is sent as
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << (c.cp437 ? "--cp437 " : "") << (c.term ? c.term : "(no TERM)") << " " << c.codeset;
}

class EncodingChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(EncodingChoice, FollowsTheOptionTheTerminalsNameAndTheCodeset) {
  const ChoiceCase& c = GetParam();
  const auto e = choose_encoding(c.cp437, c.term, c.codeset, entry("xterm-256color"));
  EXPECT_EQ(printable(std::string(e->glyph(0xC4).bytes)), printable(c.shows_horizontal_line_as))
      << (c.term ? c.term : "(no TERM)") << " " << c.codeset;
}

INSTANTIATE_TEST_SUITE_P(
    Choices, EncodingChoice,
    testing::Values(ChoiceCase{false, "xterm-256color", "UTF-8", "─"}, ChoiceCase{false, "xterm", "utf8", "─"},
                    ChoiceCase{false, "xterm", "UTF8", "─"}, ChoiceCase{false, "xterm", "utf-8", "─"},
                    ChoiceCase{false, nullptr, "UTF-8", "─"},
                    ChoiceCase{false, "xterm", "ANSI_X3.4-1968", "q"},
                    ChoiceCase{false, "xterm", "ISO-8859-1", "q"},
                    ChoiceCase{true, "xterm-256color", "UTF-8", "\xC4"},
                    ChoiceCase{true, "xterm", "ANSI_X3.4-1968", "\xC4"},
                    ChoiceCase{false, "ansi", "UTF-8", "\xC4"}, ChoiceCase{false, "ansi-bbs", "UTF-8", "\xC4"},
                    ChoiceCase{false, "ansi.sys", "UTF-8", "\xC4"}, ChoiceCase{false, "pcansi", "UTF-8", "\xC4"},
                    ChoiceCase{false, "pcansi-25", "UTF-8", "\xC4"},
                    ChoiceCase{false, "syncterm", "ANSI_X3.4-1968", "\xC4"},
                    ChoiceCase{false, "avatar0+", "UTF-8", "\xC4"},
                    // Names that only begin like one: not code page 437.
                    ChoiceCase{false, "ansiterm", "UTF-8", "─"}, ChoiceCase{false, "ansi-nt", "UTF-8", "─"}));

TEST(LocaleName, TheCodesetItNames) {
  const struct {
    const char* name;
    const char* codeset;
  } cases[] = {{"en_GB.UTF-8", "UTF-8"},    {"de_DE.ISO-8859-15@euro", "ISO-8859-15"},
               {"C.UTF-8", "UTF-8"},        {"en_US.utf8", "utf8"},
               {"C", ""},                   {"POSIX", ""},
               {"de_DE@euro", ""},          {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(codeset_in_name(c.name), c.codeset) << c.name;
}

}  // namespace

}  // namespace vok
