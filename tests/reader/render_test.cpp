/*
 * Checks the two ways a parsed file is shown, as_text() for people and as_json() for programs,
 * with bytes that go through the real parser first. Both turn code page 437 into UTF-8, but they
 * differ on control bytes: text shows a glyph, while JSON keeps the value as an escape. Loops over
 * the 255 non-zero byte values make sure that no raw control character gets through either way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "reader/decode.h"
#include "reader/render.h"
#include "tests/reader/file_bytes.h"
#include "tests/reader/synthetic_layout.h"

namespace vok {

namespace {

using namespace std::string_literals;

Application read(const std::string& bytes, const Layout& layout = {}) {
  auto parsed = parse_application(bytes, layout);
  if (auto* m = std::get_if<Mismatch>(&parsed)) {
    ADD_FAILURE() << describe(bytes, *m);
    // The empty Application lets the caller go on, with the failure already recorded.
    return {};
  }
  return std::get<Application>(parsed);
}

bool has_control_byte(std::string_view s) {
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count as
  // control bytes.
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

TEST(AsText, IsTheFileWithoutPaddingAndWithLineEnds) {
  EXPECT_EQ(as_text(read(header_bytes("Ann", "Byte", "17"))),
            std::string(15, ' ') + "VoK aPPLiCaTioN FoRM... Ya THiNK Ya GooD eNUF eH?\n\nName: Ann\n"
                                   "Handle: Byte\nAge: 17\n\n" + std::string(79, '-'));
  EXPECT_EQ(as_text(read(header_bytes())), header_text());
}

TEST(AsText, ShowsSectionsInFileOrder) {
  using namespace synthetic;
  // Gamma has no label or line end between its flag and its field, hence "Nox".
  EXPECT_EQ(as_text(read(head("Ann") + alpha("Yes", "Perl") + gamma("No", "x"), kLayout)),
            "HEAD\nName: Ann\nAlpha :-\nBasic : Yes\nOther : Perl\n----\nGamma :-Nox");
}

// A typed control byte shows as its picture, so it cannot break a line or
// reach the terminal as a command.
TEST(AsText, ShowsCodePage437AndControlBytesAsTheirGlyphs) {
  // The CR LF typed into the name becomes two glyphs; only line ends that belong to the layout
  // become "\n".
  const std::string text = as_text(read(header_bytes("\t\x1b\r\n\x82\xFE", "\x01\x7F", "\xAB")));
  EXPECT_NE(text.find("Name: \u25CB\u2190\u266A\u25D9\u00E9\u25A0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Handle: \u263A\u2302\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Age: \u00BD\n"), std::string::npos) << text;
}

TEST(AsText, NoByteOfAnAnswerBecomesAControlCharacter) {
  // Starts at 1 because a zero byte is padding and would read back as an empty name.
  for (int b = 1; b < 256; ++b) {
    const std::string text = as_text(read(header_bytes(std::string(1, static_cast<char>(b)))));
    std::string answer = text.substr(text.find("Name: ") + 6);
    answer = answer.substr(0, answer.find('\n'));
    // Catches byte 0x0A in particular: printed raw, it would end the line at once and leave
    // nothing to inspect.
    EXPECT_FALSE(answer.empty()) << b;
    EXPECT_FALSE(has_control_byte(answer)) << b;
  }
}

TEST(AsJson, HeaderAlone) {
  EXPECT_EQ(as_json("Vok-App.Txt", read(header_bytes("Ann", "Byte", "17"))),
            R"({"file":"Vok-App.Txt","name":"Ann","handle":"Byte","age":"17","positions":[],"sections":{}})");
}

TEST(AsJson, EachSectionUnderItsPositionFlag) {
  using namespace synthetic;
  // Keys are the position flags, "cod" and "txts", not the section names alpha and gamma. Handle
  // and age are absent because the synthetic head has only a name.
  EXPECT_EQ(as_json("a.txt", read(head("Ann") + alpha("Yes", "Perl") + gamma("No", "x"), kLayout)),
            R"({"file":"a.txt","name":"Ann","positions":["cod","txts"],"sections":{)"
            R"("cod":{"basic":true,"otherlang":"Perl"},"txts":{"drugs":false,"other":"x"}}})");
}

TEST(AsJson, EscapesStringsAndDecodesCodePage437) {
  using namespace synthetic;
  const Application app = read(head("\"q\\\t\x1b\x01\x1f \x7f\x82\xFE\xFF") + beta("\r\n", "No"), kLayout);
  EXPECT_EQ(as_json("a.txt", app),
            "{\"file\":\"a.txt\",\"name\":\"\\\"q\\\\\\u0009\\u001B\\u0001\\u001F \u2302\u00E9\u25A0\u00A0\","
            "\"positions\":[\"mus\"],\"sections\":{\"mus\":{\"musictaste\":\"\\u000D\\u000A\",\"midiform\":false}}}");
}

TEST(AsJson, NoByteOfAnAnswerStaysARawControlCharacter) {
  for (int b = 1; b < 256; ++b) {
    const std::string json = as_json("f", read(header_bytes(std::string(1, static_cast<char>(b)))));
    EXPECT_FALSE(has_control_byte(json)) << b;
  }
}

TEST(AsJson, FileNamesAreEscapedAndMadeValidUtf8) {
  // File names are taken as UTF-8, not code page 437, so a valid é passes through unchanged.
  EXPECT_EQ(json_string_utf8("a\"b\\c\nd\u00E9"), "\"a\\\"b\\\\c\\u000Ad\u00E9\"");
  EXPECT_EQ(json_string_utf8("bad\xFF.txt"), "\"bad\uFFFD.txt\"");
  EXPECT_EQ(json_string_utf8("cut\xC3"), "\"cut\uFFFD\"");
  // These three bytes would encode the surrogate U+D800, which UTF-8 forbids; the whole sequence
  // gives one U+FFFD, not three.
  EXPECT_EQ(json_string_utf8("surrogate\xED\xA0\x80"), "\"surrogate\uFFFD\"");
}

}  // namespace

}  // namespace vok
