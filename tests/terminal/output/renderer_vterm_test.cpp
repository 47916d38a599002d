// The renderer's bytes, played into a terminal emulator, must show exactly
// the console: every glyph, both colours of every cell, the background of
// every blank, the cursor; with erases where the terminal has bce, and with
// blanks written where its erases leave the default background; in every
// encoding, its output read back through iconv and the VT100 line-drawing set.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "terminal/charset/encoding.h"
#include "terminal/output/renderer.h"
#include "terminal/tty/capabilities.h"
#include "tests/support/encoded_glyphs.h"
#include "tests/support/screen_match.h"
#include "tests/support/terminal_entries.h"
#include "tests/support/vterm_screen.h"

namespace vok {

namespace {

constexpr int kCells = kColumns * kRows;

// Reproducible pseudo-random numbers, so that a failure can be replayed.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  std::uint32_t next(std::uint32_t below) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % below;
  }

 private:
  std::uint32_t state_;
};

struct Size {
  int columns, rows;
};

// A kind of terminal: how the renderer is told to draw, from which entry,
// and how the emulator then shows it.
struct Kind {
  const char* name;
  ColourMode mode;
  const char* term;  // the entry read; null: the ECMA-48 defaults
  Look look = Look::Colours;
  bool bold_is_bright = false;  // as on the Linux console
};

// Today's terminals, in both their colour modes.
const Kind kModes[] = {
    {"Ansi16", ColourMode::Ansi16, nullptr},
    {"TrueColour", ColourMode::TrueColour, nullptr},
};

// Terminals drawn from their own entries' sequences and colours.
const Kind kEntries[] = {
    {"Xterm16", ColourMode::Ansi16, "xterm-16color"},
    {"Linux", ColourMode::Ansi8, "linux", Look::Colours, true},
    {"Vt220", ColourMode::Mono, "vt220", Look::Mono},
};

// How a terminal erases, as the renderer is told it and as the emulator
// behaves.
struct Terminal {
  const char* name;
  Capabilities (*caps)();
  vt::Screen::Erase erase;
};

const Terminal kTerminals[] = {
    {"Xterm", xterm_256color, vt::Screen::Erase::CurrentBackground},
    {"ScreenBce", screen_256color_bce, vt::Screen::Erase::CurrentBackground},
    {"Screen", screen_256color, vt::Screen::Erase::DefaultColours},
};

Capabilities entry(const char* term) {
  const CapabilityReading r = read_capabilities(term, -1);
  return r.caps ? *r.caps : Capabilities{};
}

// The kind's entry (or the defaults), erasing as `terminal` does.
Capabilities capabilities_of(const Kind& kind, const Terminal& terminal) {
  const Capabilities erases = terminal.caps();
  if (kind.term == nullptr) return erases;
  const CapabilityReading r = read_capabilities(kind.term, -1);
  if (!r.caps) throw std::runtime_error(r.problem);
  Capabilities caps = *r.caps;
  caps.bce = erases.bce;
  caps.el = erases.el;
  caps.ech = erases.ech;
  caps.ed = erases.ed;
  return caps;
}

// The character set the renderer sends in, and the one the terminal reads.
struct EncodingCase {
  const char* name;
  std::string codeset;  // what the terminal reads
  std::function<std::unique_ptr<Encoding>()> make;
};

const EncodingCase kEncodings[] = {
    {"Utf8", "UTF-8", make_utf8_encoding},
    {"Cp437", "CP437", make_cp437_encoding},
    {"AsciiScreen", "ANSI_X3.4-1968", [] { return make_codeset_encoding("ANSI_X3.4-1968", entry("screen")); }},
    {"AsciiXterm", "ANSI_X3.4-1968", [] { return make_codeset_encoding("ANSI_X3.4-1968", entry("xterm")); }},
    {"AsciiNoLineDrawing", "ANSI_X3.4-1968", [] { return make_codeset_encoding("ANSI_X3.4-1968", {}); }},
    {"Latin1Xterm", "ISO-8859-1", [] { return make_codeset_encoding("ISO-8859-1", entry("xterm")); }},
    {"Koi8rLinux", "KOI8-R", [] { return make_codeset_encoding("KOI8-R", entry("linux")); }},
};

// For the entries' kinds: UTF-8, and the line-drawing sets whose switches
// an entry's sgr0 may also throw (SI in the Linux console's, G0 designated
// ASCII in the VT220's).
const EncodingCase kEntryEncodings[] = {kEncodings[0], kEncodings[2], kEncodings[3]};

void PrintTo(const Size& s, std::ostream* os) { *os << s.columns << "x" << s.rows; }
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }
void PrintTo(const Terminal& t, std::ostream* os) { *os << t.name; }
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class RoundTrip : public testing::TestWithParam<std::tuple<Kind, Size, Terminal, EncodingCase>> {
 protected:
  RoundTrip()
      : encoding(std::get<3>(GetParam()).make()),
        renderer(kind().mode, capabilities_of(kind(), std::get<2>(GetParam())), *encoding),
        term(size().columns, size().rows, std::get<2>(GetParam()).erase) {
    renderer.set_window(size().columns, size().rows);
    if (kind().bold_is_bright) term.show_bold_as_bright();
  }

  static const Kind& kind() { return std::get<0>(GetParam()); }
  static Size size() { return std::get<1>(GetParam()); }
  static const std::string& codeset() { return std::get<3>(GetParam()).codeset; }

  void show(const ScreenState& s) { term.write(to_utf8(renderer.render(s), codeset())); }

  void expect_shown(const ScreenState& s, const std::string& when) {
    const GlyphOf glyph_of = shown_by(*encoding, codeset());
    for (const std::string& difference : screen_differences(s, term, 5, glyph_of, kind().look))
      ADD_FAILURE() << when << ": " << difference;
    // An erase must not reach past the console's cells in a larger window.
    for (int y = 1; y <= size().rows; ++y)
      for (int x = 1; x <= size().columns; ++x)
        if ((x > kColumns || y > kRows) && term.cell(x, y).bg != vt::kDefaultBackground)
          ADD_FAILURE() << when << ": cell (" << x << "," << y << ") outside the console has a background";
  }

  std::unique_ptr<Encoding> encoding;
  Renderer renderer;
  vt::Screen term;
};

// Every byte value in every colour pair, somewhere on the screen.
ScreenState every_cell_kind() {
  ScreenState s;
  for (int i = 0; i < kColumns * kRows; ++i) {
    s.cells[2 * i] = static_cast<std::uint8_t>(i % 256);
    s.cells[2 * i + 1] = static_cast<std::uint8_t>((i / 256 * 37 + i) % 128);
  }
  s.x = 80;
  s.y = 25;
  return s;
}

TEST_P(RoundTrip, AFullScreenOfEveryCharacterAndColour) {
  const ScreenState s = every_cell_kind();
  show(s);
  expect_shown(s, "first frame");
}

TEST_P(RoundTrip, FrameAfterFrameOfScatteredChanges) {
  ScreenState s = every_cell_kind();
  show(s);
  Lcg random(20240229);
  for (int frame = 1; frame <= 200; ++frame) {
    // Runs of changes, single cells, the last column, colour-only changes.
    // Runs of blanks, in one background but any foreground, some to the
    // row's end, some to the screen's end: what an erase may draw.
    const int blank_runs = static_cast<int>(random.next(4));
    for (int k = 0; k < blank_runs; ++k) {
      const int x = 1 + static_cast<int>(random.next(kColumns));
      const int y = 1 + static_cast<int>(random.next(kRows));
      const int from = kColumns * (y - 1) + (x - 1);  // cells counted from 0
      const int reach = static_cast<int>(random.next(4));
      const int to = reach == 0   ? kCells
                     : reach == 1 ? kColumns * y
                                  : std::min(kCells, from + 1 + static_cast<int>(random.next(30)));
      const std::uint8_t bg = static_cast<std::uint8_t>(random.next(8) << 4);
      const std::uint8_t blanks[] = {' ', 0, 0xFF};
      for (int i = from; i < to; ++i) {
        s.cells[2 * i] = blanks[random.next(3)];
        s.cells[2 * i + 1] = static_cast<std::uint8_t>(bg | random.next(16));
      }
    }
    const int changes = static_cast<int>(random.next(12));
    for (int k = 0; k < changes; ++k) {
      const int x = 1 + static_cast<int>(random.next(kColumns));
      const int y = 1 + static_cast<int>(random.next(kRows));
      const int run = 1 + static_cast<int>(random.next(std::min(6, kColumns - x + 1)));
      for (int i = 0; i < run; ++i) {
        const int at = ScreenState::offset(x + i, y);
        if (random.next(3) != 0) s.cells[at] = static_cast<std::uint8_t>(random.next(256));
        s.cells[at + 1] = static_cast<std::uint8_t>(random.next(128));
      }
    }
    if (random.next(4) == 0) {
      s.x = 1 + static_cast<int>(random.next(kColumns));
      s.y = 1 + static_cast<int>(random.next(kRows));
    }
    if (random.next(10) == 0) s.cursor = s.cursor == CursorShape::Normal ? CursorShape::Hidden : CursorShape::Normal;
    show(s);
    expect_shown(s, "frame " + std::to_string(frame));
    if (HasFailure()) return;
  }
}

TEST_P(RoundTrip, ScrolledScreenAndRedrawAfterInvalidate) {
  ScreenState s = every_cell_kind();
  show(s);
  // The console scrolled: every row moved up one.
  std::copy(s.cells.begin() + 2 * kColumns, s.cells.end(), s.cells.begin());
  show(s);
  expect_shown(s, "after the scroll");
  term.write("\x1b[31;42mjunk\x1b[5;5Hmore junk");  // someone else wrote to the terminal
  renderer.invalidate();
  show(s);
  expect_shown(s, "after the redraw");
}

std::string case_name(const testing::TestParamInfo<RoundTrip::ParamType>& info) {
  const Size size = std::get<1>(info.param);
  return std::string(std::get<0>(info.param).name) + "_" + std::to_string(size.columns) + "x" +
         std::to_string(size.rows) + "_" + std::get<2>(info.param).name + "_" + std::get<3>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(
    ModesAndSizes, RoundTrip,
    testing::Combine(testing::ValuesIn(kModes), testing::Values(Size{80, 25}, Size{100, 30}),
                     testing::ValuesIn(kTerminals), testing::ValuesIn(kEncodings)),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    EntriesAndSizes, RoundTrip,
    testing::Combine(testing::ValuesIn(kEntries), testing::Values(Size{80, 25}, Size{100, 30}),
                     testing::ValuesIn(kTerminals), testing::ValuesIn(kEntryEncodings)),
    case_name);

}  // namespace

}  // namespace vok

namespace vok {

namespace {

// The notice of a window too small for the form, as that window shows it:
// wrapped to its width, every word whole and seen, nothing else on it.
TEST(SmallWindowNoticeOnScreen, EveryWordShowsInTheWindowsWidth) {
  struct Case {
    int columns, rows;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {79, 24,
       {"This needs a window of at least 80 x 24; it is 79 x 24. Please make it larger.",
        "Keys typed meanwhile are dropped."}},
      {80, 23,
       {"This needs a window of at least 80 x 24; it is 80 x 23. Please make it larger.",
        "Keys typed meanwhile are dropped."}},
      {60, 20,
       {"This needs a window of at least 80 x 24; it is 60 x 20.", "Please make it larger.",
        "Keys typed meanwhile are dropped."}},
      {40, 20,
       {"This needs a window of at least 80 x 24;", "it is 40 x 20. Please make it larger.",
        "Keys typed meanwhile are dropped."}},
      {39, 20,
       {"This needs a window of at least 80 x", "24; it is 39 x 20. Please make it", "larger.",
        "Keys typed meanwhile are dropped."}},
      {33, 10,
       {"This needs a window of at least", "80 x 24; it is 33 x 10. Please", "make it larger.",
        "Keys typed meanwhile are dropped."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    vt::Screen screen(c.columns, c.rows);
    screen.write(small_window_notice(c.columns, c.rows, xterm_256color()));
    for (int y = 1; y <= c.rows; ++y) {
      const std::string expected = y <= static_cast<int>(c.lines.size()) ? c.lines[y - 1] : "";
      std::string shown = screen.row_text(y);
      shown.erase(shown.find_last_not_of(' ') + 1);
      EXPECT_EQ(shown, expected) << "row " << y;
    }
    EXPECT_FALSE(screen.cursor_visible());
  }
}

}  // namespace

}  // namespace vok
