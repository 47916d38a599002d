// What each way of drawing the reference session writes, played into a
// terminal emulator, shows every screen of it: the bytes the benchmark counts
// are bytes that do the whole job.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "cp437.h"
#include "ncurses_peer.h"
#include "reference_session.h"
#include "renderer.h"
#include "vterm_screen.h"

namespace {

// The cells of `s` that the terminal shows otherwise, as text; empty if none.
std::string differences(const vt::Screen& term, const ScreenState& s) {
  std::string out;
  int wrong = 0;
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) {
      const vt::Cell c = term.cell(x, y);
      const std::uint8_t ch = s.ch(x, y);
      const char32_t glyph = ch == 0 ? U' ' : cp437::kGlyphs[ch];
      if (c.ch == glyph && c.fg == vt::vga(s.colour(x, y) & 15) && c.bg == vt::vga((s.colour(x, y) >> 4) & 7))
        continue;
      if (++wrong <= 3)
        out += "(" + std::to_string(x) + "," + std::to_string(y) + ") shows U+" + std::to_string(c.ch) + " in " +
               std::to_string(vt::dos_colour(c.fg)) + " on " + std::to_string(vt::dos_colour(c.bg)) + "; ";
    }
  if (term.cursor_x() != s.x || term.cursor_y() != s.y) out += "the cursor is elsewhere; ";
  if (term.cursor_visible() != (s.cursor == CursorShape::Normal)) out += "the cursor is shown wrongly; ";
  return out;
}

struct Drawer {
  const char* name;
  std::function<std::function<std::string(const ScreenState&)>()> start;
};

void PrintTo(const Drawer& d, std::ostream* os) { *os << d.name; }

class DrawnSession : public testing::TestWithParam<Drawer> {};

TEST_P(DrawnSession, ShowsEveryScreen) {
  vt::Screen term(kColumns, kRows);
  const auto draw = GetParam().start();
  const std::vector<Frame>& frames = reference_session();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    term.write(draw(frames[i].state));
    const std::string wrong = differences(term, frames[i].state);
    ASSERT_EQ(wrong, "") << "screen " << i;
  }
}

std::function<std::string(const ScreenState&)> with_renderer(ColourMode mode) {
  auto r = std::make_shared<Renderer>(mode);
  return [r](const ScreenState& s) { return r->render(s); };
}

std::function<std::string(const ScreenState&)> with_ncurses() {
  auto peer = std::make_shared<NcursesPeer>();
  auto first = std::make_shared<bool>(true);
  return [peer, first](const ScreenState& s) {
    std::string out = *first ? peer->setup_bytes() : std::string();
    *first = false;
    return out + peer->draw(s);
  };
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, DrawnSession,
    testing::Values(Drawer{"Renderer16", [] { return with_renderer(ColourMode::Ansi16); }},
                    Drawer{"Renderer24", [] { return with_renderer(ColourMode::TrueColour); }},
                    Drawer{"Ncurses", [] { return with_ncurses(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
