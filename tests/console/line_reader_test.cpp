/*
 * Checks input(), which reads one line into a field buffer and echoes it on the console. Byte 0 of
 * the buffer holds the limit and is set by the caller, byte 1 receives the length, and the
 * characters follow from byte 2 with a zero after them. A limit of L leaves room for L - 1
 * characters. The tests queue keys, Enter last, then call input() with a place and a colour and
 * compare the buffer with the screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/bitz.h"
#include "tests/support/screen_text.h"
#include "tests/support/scripted_device.h"

namespace vok {

namespace {

// A field of limit L and stored width L + 3, the width most fields have.
template <int L>
struct Field {
  // Limit, length, L - 1 characters and the terminator take L + 2 bytes, which leaves one to
  // spare.
  std::array<std::uint8_t, L + 3> bytes{};
  Field() { bytes[0] = L; }
  FieldBuffer buffer() { return bytes; }
  int n() const { return bytes[1]; }
  // The stored characters; a length beyond the capacity is a fault shown as such.
  std::string text() const {
    // Without this check a wrong length could send the copy below past the end of the array.
    if (n() > L - 1) return "<length " + std::to_string(n()) + " beyond the capacity>";
    return std::string(bytes.begin() + 2, bytes.begin() + 2 + n());
  }
};

class LineReader : public ::testing::Test {
 protected:
  ScriptedDevice device;
  Console con{device};
  const ScreenState& s() const { return con.state(); }
};

TEST_F(LineReader, StoresWhatIsTypedAndEchoesItInTheFieldColour) {
  Field<25> f;
  device.type("Mr Vok").enter();
  input(con, 18, 3, f.buffer(), 12);
  EXPECT_EQ(f.text(), "Mr Vok");
  EXPECT_EQ(f.n(), 6);
  // Six characters fill bytes 2 to 7, so the terminator is in byte 8.
  EXPECT_EQ(f.bytes[8], 0);
  EXPECT_EQ(f.bytes[0], 25);  // the limit is only read
  EXPECT_EQ(row_text(s(), 3, 18, 24), "Mr Vok ");
  EXPECT_EQ(row_colours(s(), 3, 18, 23), "CCCCCC");
  EXPECT_EQ(s().attribute & 15, 12);  // the colour stays current
  EXPECT_EQ(con.wherex(), 24);
}

TEST_F(LineReader, DropsWhatIsBeyondTheCapacitySilently) {
  Field<3> age;
  // Two characters fit. The 3 is dropped, the backspace takes off the 2, the 9 takes its place and
  // the x is dropped, which leaves 19.
  device.type("123").key(8).type("9x").enter();
  input(con, 18, 5, age.buffer(), 8);
  EXPECT_EQ(age.text(), "19");
  EXPECT_EQ(age.bytes[4], 0);
  EXPECT_EQ(row_text(s(), 5, 18, 21), "19  ");
  EXPECT_EQ(device.bells, 0);
}

TEST_F(LineReader, BackspaceAndCursorLeftTakeTheLastCharacterOff) {
  Field<25> f;
  device.type("abc").key(8).ext(75).type("Z").enter();
  input(con, 10, 10, f.buffer(), 7);
  EXPECT_EQ(f.text(), "aZ");
  EXPECT_EQ(row_text(s(), 10, 10, 13), "aZ  ");
  EXPECT_EQ(con.wherex(), 12);
}

TEST_F(LineReader, BackspaceOnAnEmptyFieldDoesNothing) {
  Field<25> f;
  device.key(8).ext(75).key(8).enter();
  con.gotoxy(1, 1);
  // The mark stands just left of the field, where a backspace that went too far would wipe it.
  con.cprintf("<");
  input(con, 2, 1, f.buffer(), 7);
  EXPECT_EQ(f.n(), 0);
  EXPECT_EQ(row_text(s(), 1, 1, 2), "< ");
  EXPECT_EQ(con.wherex(), 2);
}

TEST_F(LineReader, OtherExtendedKeysAreDropped) {
  Field<25> f;
  // cursor right, up, Home, Delete, F1, F12
  for (int scan : {77, 72, 71, 83, 59, 134}) device.ext(scan);
  device.type("ok").enter();
  input(con, 5, 5, f.buffer(), 7);
  EXPECT_EQ(f.text(), "ok");
  EXPECT_EQ(row_text(s(), 5, 5, 7), "ok ");
}

TEST_F(LineReader, ControlCharactersAreStoredAndEchoedByTheOutputRules) {
  struct Case {
    const char* name;
    int byte;
    std::string glyph;  // what the cell at the field place shows
    int x, y;           // where the cursor is after the echo
    int bells;
  };
  const Case cases[] = {
      {"tab", 9, "○", 6, 5, 0},     {"escape", 27, "←", 6, 5, 0}, {"ctrl-c", 3, "♥", 6, 5, 0},
      {"bell", 7, " ", 5, 5, 1},    {"line feed", 10, " ", 5, 6, 0},
  };
  // Each case has its own device and console, so the bell count and the cursor owe nothing to the
  // case before.
  for (const Case& c : cases) {
    ScriptedDevice d;
    Console console{d};
    Field<25> f;
    d.key(c.byte).enter();
    input(console, 5, 5, f.buffer(), 7);
    EXPECT_EQ(f.text(), std::string(1, static_cast<char>(c.byte))) << c.name;
    EXPECT_EQ(row_text(console.state(), 5, 5, 5), c.glyph) << c.name;
    EXPECT_EQ(console.wherex(), c.x) << c.name;
    EXPECT_EQ(console.wherey(), c.y) << c.name;
    EXPECT_EQ(d.bells, c.bells) << c.name;
  }
}

TEST_F(LineReader, EnterOnAnEmptyFieldKeepsTheBytesAfterTheTerminator) {
  Field<25> f;
  device.type("longer answer").enter().enter();
  input(con, 1, 1, f.buffer(), 7);
  input(con, 1, 2, f.buffer(), 7);
  EXPECT_EQ(f.n(), 0);
  EXPECT_EQ(f.bytes[2], 0);
  // Byte 2 held the l of "longer" and is now the terminator; the o after it is untouched, so only
  // the length and the terminator tell where the text ends.
  EXPECT_EQ(f.bytes[3], 'o');  // the earlier read's bytes stay where they were
}

TEST_F(LineReader, ASecondReadStartsEmpty) {
  Field<25> f;
  device.type("first").enter().type("2nd").enter();
  input(con, 1, 1, f.buffer(), 7);
  input(con, 1, 2, f.buffer(), 7);
  EXPECT_EQ(f.text(), "2nd");
  // Three characters end at byte 4, and the new terminator replaces the s of "first".
  EXPECT_EQ(f.bytes[5], 0);
  EXPECT_EQ(row_text(s(), 2, 1, 5), "2nd  ");
}

TEST_F(LineReader, AFullFieldFillsItsBracketsExactly) {
  Field<25> f;
  device.type(std::string(30, 'N')).enter();
  input(con, 18, 3, f.buffer(), 4);
  EXPECT_EQ(f.n(), 24);
  // The 24 characters that fit fill columns 18 to 41; column 42 stays blank although six more were
  // typed.
  EXPECT_EQ(row_text(s(), 3, 18, 42), std::string(24, 'N') + " ");
}

}  // namespace

}  // namespace vok
