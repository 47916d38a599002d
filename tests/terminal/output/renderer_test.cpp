/*
 * Checks the exact bytes sent to turn what the terminal shows into a given screen. Most renderer
 * tests draw one frame so that the renderer knows the terminal's state, change cells with put(),
 * and compare what the next frame sends. Colours, cursor place and cursor shape carry over between
 * frames, so the expected strings depend on the order of the calls. Other tests call the erase
 * strings, the colour parameters, the closing bytes and the small-window notice directly.
 */
#include "terminal/output/renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/charset/encoding.h"
#include "terminal/output/erasing.h"
#include "terminal/output/palette.h"
#include "terminal/tty/capabilities.h"
#include "tests/support/screen_text.h"
#include "tests/support/terminal_entries.h"

namespace vok {

namespace {

// A cleared console: blanks in light grey on black, the cursor at (1, 1).
ScreenState cleared() { return blank_screen(0x07); }

// Writes text from column x on, two bytes a cell: the character, then its colour, background in
// the high half. Columns and rows count from 1. Nothing wraps or clips, so the caller keeps the
// text within its row.
void put(ScreenState& s, int x, int y, std::string_view text, std::uint8_t colour) {
  for (char c : text) {
    s.cells[ScreenState::offset(x, y)] = static_cast<std::uint8_t>(c);
    s.cells[ScreenState::offset(x, y) + 1] = colour;
    ++x;
  }
}

// The attributes are reset before the erase, since a terminal may fill erased cells with the
// current background.
constexpr std::string_view kClear = "\x1b[0m\x1b[H\x1b[2J";

// A terminal that already shows the cleared console.
class RendererDiff : public testing::Test {
 protected:
  // The first frame's bytes are dropped here, so that a test's own render() returns only the
  // difference.
  void SetUp() override { r.render(s); }
  std::string render() { return printable(r.render(s)); }

  // The renderer keeps its picture of the terminal from call to call; a test changes s and renders
  // the same object again.
  Renderer r{ColourMode::Ansi16};
  ScreenState s = cleared();
};

TEST(Renderer, FirstFrameClearsTheTerminalAndDrawsEveryCell) {
  Renderer r(ColourMode::Ansi16);
  // A blank needs only its background.
  std::string expected = std::string(kClear) + "\x1b[40m" + std::string(80, ' ');
  // NEL to each row start, shorter than CUP and than down-and-CR.
  for (int y = 2; y <= 25; ++y) expected += "\x1b" "E" + std::string(80, ' ');
  // The cursor goes home from row 25 and is shown last, after the drawing.
  expected += "\x1b[H\x1b[?25h";
  EXPECT_EQ(printable(r.render(cleared())), printable(expected));
}

TEST_F(RendererDiff, AnUnchangedScreenCostsNothing) { EXPECT_EQ(render(), ""); }

TEST_F(RendererDiff, SendsOnlyTheChangedCell) {
  put(s, 10, 5, "X", 0x07);
  // 37 is sent although the cell's colour was 0x07 already: the first frame held only blanks and
  // sent a background alone. The Y below then needs no colour code.
  EXPECT_EQ(render(), printable("\x1b[5;10H\x1b[37mX\x1b[H"));
  put(s, 11, 5, "Y", 0x07);
  EXPECT_EQ(render(), printable("\x1b[5;11HY\x1b[H"));
}

TEST_F(RendererDiff, SendsColourCodesOnlyWhereTheColourChanges) {
  put(s, 10, 5, "AB", 0x1E);  // yellow on blue
  put(s, 12, 5, "C", 0x1C);   // light red on blue: the foreground alone
  // 0x1E is foreground 14 on background 1, sent as 93 and 44. 0x1C keeps that background, so C
  // costs only the 91.
  EXPECT_EQ(render(), printable("\x1b[5;10H\x1b[93;44mAB\x1b[91mC\x1b[H"));
  put(s, 13, 5, "D", 0x1C);   // the terminal's colour is still that one
  EXPECT_EQ(render(), printable("\x1b[5;13HD\x1b[H"));
}

TEST(RendererGap, CrossesUnchangedCellsTheCheaperWay) {
  // The cheaper way is a count of bytes. Over one cell a blank takes one byte and the move three;
  // over the five cells 11 to 15 the blanks take five and the move four. In the last case a
  // written blank would need the background set to black and back to blue, so even a single cell
  // is moved over.
  const struct {
    const char* what;
    int second;          // column of the second changed cell; the first is 10
    std::uint8_t colour; // of both changed cells; the gap stays light grey
    const char* bytes;
  } cases[] = {
      {"a one-cell gap is written again", 12, 0x07, "\x1b[5;10H\x1b[37mX Y\x1b[H"},
      {"a wider gap is moved over", 16, 0x07, "\x1b[5;10H\x1b[37mX\x1b[5CY\x1b[H"},
      {"a blank gap is written again whatever the foreground", 12, 0x0C, "\x1b[5;10H\x1b[91mX Y\x1b[H"},
      {"a gap in another background is moved over", 12, 0x1C, "\x1b[5;10H\x1b[91;44mX\x1b[CY\x1b[H"},
  };
  for (const auto& c : cases) {
    Renderer r(ColourMode::Ansi16);
    ScreenState s = cleared();
    r.render(s);
    put(s, 10, 5, "X", c.colour);
    put(s, c.second, 5, "Y", c.colour);
    EXPECT_EQ(printable(r.render(s)), printable(c.bytes)) << c.what;
  }
}

// Blanks are erased where the terminal fills erased cells with the current
// background and an erase is the cheaper way; written everywhere else. The
// screen before each change has yellow-on-blue letters, 40 on row 5 and 10 on
// row 20, and the terminal's background is black once it is drawn.
TEST(RendererErase, ErasesRunsOfBlanksWhereThatIsCheaper) {
  const ScreenState text_row = [] {
    ScreenState s = cleared();
    put(s, 1, 5, std::string(40, 'A'), 0x1E);
    put(s, 1, 20, std::string(10, 'B'), 0x1E);
    return s;
  }();
  // Costs behind the choices: EL takes three bytes against 40 blanks, and may run on to column 80
  // because cells 41 to 80 are black blanks already. ECH over 20 cells takes five bytes, but over
  // two cells it would take four, so those are written. A background code comes before the erase
  // wherever the new blanks are blue, as the erase fills with the current one.
  const struct {
    const char* what;
    Capabilities (*caps)();
    int columns, rows;
    void (*change)(ScreenState&);
    const char* bytes;
  } cases[] = {
      {"a row wiped to its end: EL", xterm_256color, 80, 25,
       [](ScreenState& s) { put(s, 1, 5, std::string(40, ' '), 0x07); }, "\x1b[5H\x1b[K\x1b[H"},
      {"a run inside a row: ECH", xterm_256color, 80, 25,
       [](ScreenState& s) { put(s, 11, 5, std::string(20, ' '), 0x1E); }, "\x1b[5;11H\x1b[44m\x1b[20X\x1b[H"},
      {"blanks of any byte and foreground", xterm_256color, 80, 25,
       [](ScreenState& s) { put(s, 11, 5, std::string(10, '\0') + std::string(10, '\xFF'), 0x13); },
       "\x1b[5;11H\x1b[44m\x1b[20X\x1b[H"},
      {"a short run is written", xterm_256color, 80, 25,
       [](ScreenState& s) { put(s, 11, 5, "  ", 0x1E); }, "\x1b[5;11H\x1b[44m  \x1b[H"},
      {"the rest of the screen: ED", xterm_256color, 80, 25,
       [](ScreenState& s) {
         // Rows 3 to 25 all turn blue, the letters on rows 5 and 20 included, so one erase from
         // the start of row 3 covers them.
         for (int y = 3; y <= kRows; ++y) put(s, 1, y, std::string(80, ' '), 0x10);
       },
       "\x1b[3H\x1b[44m\x1b[J\x1b[H"},
      {"in a wider window EL would reach past the console: ECH", xterm_256color, 100, 30,
       [](ScreenState& s) { put(s, 1, 5, std::string(40, ' '), 0x07); }, "\x1b[5H\x1b[40X\x1b[H"},
      {"no ECH in the entry: the run is written", screen_256color_bce, 80, 25,
       [](ScreenState& s) { put(s, 11, 5, std::string(20, ' '), 0x1E); },
       "\x1b[5;11H\x1b[44m                    \x1b[H"},
      {"no bce: the blanks are written", screen_256color, 80, 25,
       [](ScreenState& s) { put(s, 1, 5, std::string(40, ' '), 0x07); },
       "\x1b[5H                                        \x1b[H"},
  };
  for (const auto& c : cases) {
    Renderer r(ColourMode::Ansi16, c.caps());
    // Set before the first frame: a change of size can have the terminal drawn afresh, and the
    // second frame would then hold more than the difference.
    r.set_window(c.columns, c.rows);
    ScreenState s = text_row;
    r.render(s);
    c.change(s);
    EXPECT_EQ(printable(r.render(s)), printable(c.bytes)) << c.what;
  }
}

// Blanks of the same background before the changed ones look the same erased
// again, so the erase starts where the cursor is cheapest to take.
TEST(RendererErase, StartsOverBlanksThatLookTheSame) {
  // The cursor's place is the same before and after the change, so the bytes include the way back.
  // Only columns 11 to 40 of row 5 change, yet the erase starts at column 1: from (1, 5) it needs
  // no move at all, from (1, 4) NEL leads there and RI back, and from (30, 2) the address of
  // column 1 is shorter than that of column 11.
  const struct {
    const char* what;
    Place cursor;
    const char* bytes;
  } cases[] = {
      {"at the cursor, on its row", {1, 5}, "\x1b[K"},
      {"at the cursor's column, a row below", {1, 4}, "\x1b" "E\x1b[K\x1bM"},
      {"at the row's start", {30, 2}, "\x1b[5H\x1b[K\x1b[2;30H"},
  };
  for (const auto& c : cases) {
    Renderer r(ColourMode::Ansi16, xterm_256color());
    r.set_window(kColumns, kRows);
    ScreenState s = cleared();
    put(s, 11, 5, std::string(30, 'A'), 0x07);
    s.x = c.cursor.x;
    s.y = c.cursor.y;
    r.render(s);
    put(s, 11, 5, std::string(30, ' '), 0x07);
    EXPECT_EQ(printable(r.render(s)), printable(c.bytes)) << c.what;
  }
}

TEST(Erasing, TakesTheEntrysStringsWithoutTheirPadding) {
  // The $<3> parts are terminfo's padding marks, delays that must not reach the screen as text. In
  // ech, %p1%d stands for the count of cells, so cells(80) gives 80 before the X.
  Capabilities caps;
  caps.colours = 8;
  caps.bce = true;
  caps.el = "\x1b[K$<3>";
  caps.ech = "\x1b[%p1%dX$<2/>";
  caps.ed = "\x1b[J$<50>";
  const Erasing erasing(caps);
  EXPECT_EQ(printable(erasing.to_row_end()), printable("\x1b[K"));
  EXPECT_EQ(printable(erasing.to_screen_end()), printable("\x1b[J"));
  EXPECT_EQ(printable(erasing.cells(1)), printable("\x1b[1X"));
  EXPECT_EQ(printable(erasing.cells(80)), printable("\x1b[80X"));
  caps.bce = false;  // an erase would leave the default background
  const Erasing none(caps);
  EXPECT_EQ(none.to_row_end(), "");
  EXPECT_EQ(none.to_screen_end(), "");
  EXPECT_EQ(none.cells(12), "");
}

// After a write in column 80 terminals differ on whether the cursor stays there or waits to wrap.
// The way to column 79 is therefore an absolute column, not the shorter BS.
TEST_F(RendererDiff, DoesNotTrustTheColumnAfterTheLastOne) {
  put(s, 80, 3, "X", 0x07);
  s.x = 79;
  s.y = 3;
  EXPECT_EQ(render(), printable("\x1b[3;80H\x1b[37mX\x1b[79G"));
}

TEST_F(RendererDiff, MovesTheCursorTheCheapestWay) {
  s.x = 2;
  // One column to the right, the unchanged blank takes one byte where the cursor move takes three.
  EXPECT_EQ(render(), printable(" "));  // the blank under it, written again
  s.y = 2;
  EXPECT_EQ(render(), printable("\x1b[B"));
  s.x = 1;
  s.y = 1;
  EXPECT_EQ(render(), printable("\x1b[H"));
}

TEST_F(RendererDiff, HidesAndShowsTheCursorOnlyOnChange) {
  s.cursor = CursorShape::Hidden;
  put(s, 2, 1, "X", 0x07);
  // The hide code leads the frame, before any drawing. The blank in column 1 is written again as
  // the cheapest way to column 2, and CR takes the cursor back although it is hidden.
  EXPECT_EQ(render(), printable("\x1b[?25l \x1b[37mX\r"));
  EXPECT_EQ(render(), "");
  s.cursor = CursorShape::Normal;
  EXPECT_EQ(render(), printable("\x1b[?25h"));
}

// Cells are compared by what they show, not by their bytes: 0x00 and 0xFF in place of 0x20 are no
// change.
TEST_F(RendererDiff, ZeroNoBreakSpaceAndBlankLookAlike) {
  put(s, 4, 4, std::string(1, '\0'), 0x07);
  put(s, 5, 4, "\xFF", 0x07);
  EXPECT_EQ(render(), "");
}

TEST_F(RendererDiff, ABlanksForegroundIsNotSeen) {
  put(s, 4, 4, "  ", 0x0E);  // yellow blanks: the same empty cells
  EXPECT_EQ(render(), "");
  put(s, 4, 4, "  ", 0x4E);  // on red: only the background is sent
  EXPECT_EQ(render(), printable("\x1b[4;4H\x1b[41m  \x1b[H"));
  // 0x47 has the red background that is already set, so only the 37 is sent.
  put(s, 6, 4, "A", 0x47);  // the foreground comes when a glyph needs it
  EXPECT_EQ(render(), printable("\x1b[4;6H\x1b[37mA\x1b[H"));
}

TEST_F(RendererDiff, TheBlinkBitIsNotShown) {
  // 0x87 without its top bit is 0x07, the colour the cell already has.
  put(s, 4, 4, " ", 0x87);
  EXPECT_EQ(render(), "");
}

TEST_F(RendererDiff, SendsControlCodesAsTheirGlyphs) {
  // Sent raw, these bytes would ring the bell, move the cursor or start an escape sequence, so
  // each goes out as the Unicode character of its code page 437 glyph.
  put(s, 5, 2, "\x07\x0a\x0d\x1b\x7f\xfe", 0x07);
  EXPECT_EQ(render(), printable("\x1b[2;5H\x1b[37m\u2022\u25D9\u266A\u2190\u2302\u25A0\x1b[H"));
}

TEST_F(RendererDiff, InvalidateDrawsEverythingAgain) {
  // After this the renderer takes nothing about the terminal as known: the clear, the background
  // and the cursor's visibility are all sent again, though s is unchanged. The frame after that is
  // empty once more.
  r.invalidate();
  const std::string out = r.render(s);
  EXPECT_EQ(out.substr(0, kClear.size()), kClear);
  EXPECT_NE(out.find("\x1b[40m"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos);
  EXPECT_EQ(render(), "");
}

// GNU screen's line-drawing set in the C locale: Shift Out into it, Shift In
// back, and G1 made the VT100 line-drawing set with every clear.
class RendererLineDrawing : public testing::Test {
 protected:
  void SetUp() override {
    Capabilities caps;
    // Pairs of a VT100 line-drawing character and the byte that selects it; here the two are the
    // same.
    caps.acsc = "qqxxllkkmmjjnn";
    caps.smacs = "\x0e";
    caps.rmacs = "\x0f";
    caps.enacs = "\x1b(B\x1b)0";
    encoding = make_codeset_encoding("ANSI_X3.4-1968", caps);
    // The renderer itself gets empty capabilities, so the line-drawing strings can reach the
    // output only through the encoding.
    r = std::make_unique<Renderer>(ColourMode::Ansi16, Capabilities{}, *encoding);
    first = r->render(s);
  }
  std::string render() { return printable(r->render(s)); }

  // Declared before r, which is built on it, so that r is destroyed first.
  std::unique_ptr<Encoding> encoding;
  std::unique_ptr<Renderer> r;
  ScreenState s = cleared();
  std::string first;
};

TEST_F(RendererLineDrawing, EveryClearMakesTheSetReadyAndLeavesIt) {
  // The seven bytes after the clear are the six of enacs and the Shift In.
  EXPECT_EQ(printable(first.substr(0, kClear.size() + 7)), printable(std::string(kClear) + "\x1b(B\x1b)0\x0f"));
  r->invalidate();
  EXPECT_EQ(printable(r->render(s).substr(0, kClear.size() + 7)), printable(std::string(kClear) + "\x1b(B\x1b)0\x0f"));
}

TEST_F(RendererLineDrawing, SwitchesOnlyWhereTheSetChangesAndEndsTheFrameInTheNormalSet) {
  // The set has no double lines, so ═ comes out as the single q and ╔ as l. The literals are split
  // around the A because a hex escape would take it as one more digit. The closing Shift In comes
  // after the cursor's move, as the last byte of the frame.
  put(s, 10, 5, "\xC4\xC5\xCD" "A" "\xC9", 0x07);  // ─ ┼ ═ A ╔
  EXPECT_EQ(render(), printable("\x1b[5;10H\x1b[37m\x0eqnq\x0f" "A\x0el\x1b[H\x0f"));
  put(s, 1, 1, "\xBA", 0x07);  // ║ under the cursor
  EXPECT_EQ(render(), printable("\x0ex\r\x0f"));
}

TEST_F(RendererLineDrawing, AGapInTheSetCountsTheSwitchesWhenWrittenAgain) {
  put(s, 10, 5, "\xC4\xC4\xC4", 0x07);
  r->render(s);
  put(s, 10, 5, "\xC5", 0x07);
  put(s, 12, 5, "\xC5", 0x07);
  // The ─ between, written again in the set, is cheaper than a move over it.
  EXPECT_EQ(render(), printable("\x1b[5;10H\x0enqn\x1b[H\x0f"));
}

TEST(RendererLineDrawingGap, ABlankBetweenCostsTheSetsEndAndStart) {
  // xterm's switches, three bytes each: the blank written again would take
  // seven bytes, the move over it three.
  Capabilities caps;
  caps.acsc = "nn";
  caps.smacs = "\x1b(0";
  caps.rmacs = "\x1b(B";
  const auto encoding = make_codeset_encoding("ANSI_X3.4-1968", caps);
  Renderer r(ColourMode::Ansi16, {}, *encoding);
  ScreenState s = cleared();
  r.render(s);
  // Only ┼ is in acsc, so the blank in column 21 would have to leave the set. The move over it is
  // made with the set still on, and the second n needs no switch.
  put(s, 20, 5, "\xC5", 0x07);
  put(s, 22, 5, "\xC5", 0x07);
  EXPECT_EQ(printable(r.render(s)), printable("\x1b[5;20H\x1b[37m\x1b(0n\x1b[Cn\x1b[H\x1b(B"));
}

TEST(RendererCp437, SendsTheBytesThemselvesAndControlCodesAsAscii) {
  const auto encoding = make_cp437_encoding();
  Renderer r(ColourMode::Ansi16, {}, *encoding);
  ScreenState s = cleared();
  r.render(s);
  // Bytes from 0x80 up go out unchanged, but the control codes and 0x7F would be acted on by the
  // terminal, so ASCII characters take their place: 0x07 becomes *, 0x1B becomes <.
  put(s, 5, 2, "\xC9\xCD\x82\xFE\x07\x0a\x0d\x1b\x7f", 0x07);
  EXPECT_EQ(printable(r.render(s)), printable("\x1b[2;5H\x1b[37m\xC9\xCD\x82\xFE*od<^\x1b[H"));
}

// The console's colours have blue in bit 0 and red in bit 2, ANSI the other way round: 1 becomes
// 34 and 4 becomes 31, while 2 and 5 keep their numbers. Colours 8 to 15 start from 90. An
// argument of -1 leaves that half out.
TEST(Palette, SendsTheSixteenColoursInAnsiNumbering) {
  const char* fg[16] = {"30", "34", "32", "36", "31", "35", "33", "37",
                        "90", "94", "92", "96", "91", "95", "93", "97"};
  const char* bg[8] = {"40", "44", "42", "46", "41", "45", "43", "47"};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(sgr_parameters(ColourMode::Ansi16, c, -1), fg[c]) << c;
  for (int c = 0; c < 8; ++c) EXPECT_EQ(sgr_parameters(ColourMode::Ansi16, -1, c), bg[c]) << c;
  EXPECT_EQ(sgr_parameters(ColourMode::Ansi16, 14, 1), "93;44");
}

TEST(Palette, SendsTheVgaColoursInTrueColour) {
  // Light red on blue. Colour 6 below is brown, with green at 85, half the 170 of its red.
  EXPECT_EQ(sgr_parameters(ColourMode::TrueColour, 12, 1), "38;2;255;85;85;48;2;0;0;170");
  EXPECT_EQ(sgr_parameters(ColourMode::TrueColour, 6, -1), "38;2;170;85;0");
}

TEST(Palette, TrueColourOnlyWhenTheTerminalSaysSo) {
  EXPECT_EQ(colour_mode_from("truecolor"), ColourMode::TrueColour);
  EXPECT_EQ(colour_mode_from("24bit"), ColourMode::TrueColour);
  EXPECT_EQ(colour_mode_from(nullptr), ColourMode::Ansi16);
  EXPECT_EQ(colour_mode_from(""), ColourMode::Ansi16);
  EXPECT_EQ(colour_mode_from("yes"), ColourMode::Ansi16);
}

// The two true-colour words outweigh the entry's count, even a count of 0. In Ansi8 colour 12
// loses its bright bit and becomes 31; the brightness is left to the renderer's bold.
TEST(Palette, AsManyColoursAsTheEntryHas) {
  EXPECT_EQ(colour_mode_from(nullptr, 256), ColourMode::Ansi16);
  EXPECT_EQ(colour_mode_from(nullptr, 16), ColourMode::Ansi16);
  EXPECT_EQ(colour_mode_from(nullptr, 8), ColourMode::Ansi8);
  EXPECT_EQ(colour_mode_from(nullptr, 0), ColourMode::Mono);
  EXPECT_EQ(colour_mode_from("truecolor", 8), ColourMode::TrueColour);
  EXPECT_EQ(colour_mode_from("24bit", 0), ColourMode::TrueColour);
  EXPECT_EQ(sgr_parameters(ColourMode::Ansi8, 12, 1), "31;44");
  EXPECT_EQ(sgr_parameters(ColourMode::Mono, 12, 1), "");
}

// Fewer than 16 colours: the bright foregrounds in bold, which only sgr0
// ends, the colours then set again; without colours, bold alone.
TEST(RendererBold, BrightForegroundsAreBold) {
  struct Text {
    int x;
    const char* text;
    std::uint8_t colour;
  };
  // In the first case c is not bright, so sgr0 has to end the bold. That drops the colours as
  // well, and 31;40 is sent although neither differs from before. For d the red still holds, so
  // bold and the new background are enough. In Mono only the bright bit counts: 0x1F is bold, 0x47
  // is not.
  const struct {
    ColourMode mode;
    std::vector<Text> texts;
    const char* bytes;
  } cases[] = {
      {ColourMode::Ansi8, {{1, "ab", 0x0C}, {3, "c", 0x04}, {4, "d", 0x1C}},
       "<bold>\x1b[31mab<sgr0>\x1b[31;40mc<bold>\x1b[44md\r"},
      {ColourMode::Mono, {{1, "a", 0x1F}, {2, "b", 0x47}}, "<bold>a<sgr0>b\r"},
  };
  Capabilities caps;
  caps.sgr0 = "<sgr0>";
  caps.bold = "<bold>";
  for (const auto& c : cases) {
    Renderer r(c.mode, caps);
    ScreenState s = cleared();
    r.render(s);
    for (const Text& t : c.texts) put(s, t.x, 1, t.text, t.colour);
    EXPECT_EQ(printable(r.render(s)), printable(c.bytes));
  }
}

TEST(RendererCapabilities, SendsTheEntrysOwnSequences) {
  // The values are plain markers, so the output shows which entry string was used and where.
  Capabilities caps;
  caps.sgr0 = "<sgr0>";
  caps.clear = "<clear>";
  caps.civis = "<civis>";
  caps.cnorm = "<cnorm>";
  caps.moves.column = false;
  Renderer r(ColourMode::Ansi16, caps);
  ScreenState s = cleared();
  s.cursor = CursorShape::Hidden;
  const std::string first = r.render(s);
  EXPECT_TRUE(first.starts_with("<sgr0><clear><civis>\x1b[")) << printable(first);
  s.cursor = CursorShape::Normal;
  s.x = 40;
  s.y = 10;
  EXPECT_EQ(printable(r.render(s)), printable("\x1b[10;40H<cnorm>"));
  // The screen holds no text, so the cursor's row 10 is the last one in use; the line end then
  // leads below it.
  EXPECT_EQ(printable(closing_bytes(s, caps)), printable("<sgr0><cnorm>\x1b[10H\r\n"));
}

TEST(ClosingBytes, LeaveTheCursorOnAFreshLineBelowTheLastText) {
  // Attributes and cursor are restored first, then comes the move to the last used row: the lower
  // of the cursor's row and the last row that shows something. CR and LF go on from there to a
  // fresh line.
  const std::string reset = "\x1b[0m\x1b[?25h";
  ScreenState s = cleared();
  EXPECT_EQ(printable(closing_bytes(s)), printable(reset + "\x1b[H\r\n"));

  put(s, 1, 4, "your initials..)", 0x0C);
  s.x = 17;
  s.y = 4;
  EXPECT_EQ(printable(closing_bytes(s)), printable(reset + "\x1b[4H\r\n"));

  put(s, 30, 20, "\xFF", 0x07);  // a no-break space is no text
  EXPECT_EQ(printable(closing_bytes(s)), printable(reset + "\x1b[4H\r\n"));
  put(s, 30, 20, " ", 0x17);     // a blue background is
  EXPECT_EQ(printable(closing_bytes(s)), printable(reset + "\x1b[20H\r\n"));

  s.y = 25;  // below the text: the cursor's row counts
  EXPECT_EQ(printable(closing_bytes(s)), printable(reset + "\x1b[25H\r\n"));
}

TEST(SmallWindowNotice, ClearsAndSaysWhatIsNeeded) {
  const std::string notice = small_window_notice(60, 20);
  EXPECT_EQ(notice.substr(0, kClear.size()), kClear);
  EXPECT_NE(notice.find("80 x 24"), std::string::npos);
  EXPECT_NE(notice.find("60 x 20"), std::string::npos);
  EXPECT_NE(notice.find("Keys typed meanwhile are dropped."), std::string::npos);
}

TEST(RendererRows, ATerminalOf24RowsIsNeverSentRow25) {
  Renderer r{ColourMode::Ansi16};
  r.set_window(80, 24);
  ScreenState s = cleared();
  put(s, 1, 24, "24", 0x0F);
  put(s, 1, 25, "25", 0x0F);
  const std::string out = r.render(s);
  EXPECT_NE(out.find("24"), std::string::npos);
  // The search is for the start of an address on row 25, because the code that shows the cursor
  // has a 25 in it too.
  EXPECT_EQ(out.find("\x1b[25"), std::string::npos) << printable(out);
  // Row 25 differs from what was drawn, but it does not count as a change still to be sent.
  EXPECT_EQ(r.render(s), "");
  // Room for 25 rows again: the terminal is drawn afresh, row 25 too.
  r.set_window(80, 25);
  EXPECT_NE(printable(r.render(s)).find("25"), std::string::npos);
}

}  // namespace

}  // namespace vok
