// What each way of drawing the reference session writes, played into a
// terminal emulator, shows every screen of it: the bytes the benchmark counts
// are bytes that do the whole job. The renderer's erasing stream is played
// into an emulator that erases in the current background (bce), its
// blank-writing stream into one whose erases leave the default background.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bench/ncurses_peer.h"
#include "bench/reference_session.h"
#include "terminal/output/renderer.h"
#include "tests/support/screen_match.h"
#include "tests/support/terminal_entries.h"
#include "tests/support/vterm_screen.h"

namespace vok {

namespace {

struct Drawer {
  const char* name;
  std::function<std::function<std::string(const ScreenState&)>()> start;
  vt::Screen::Erase erase = vt::Screen::Erase::CurrentBackground;
};

void PrintTo(const Drawer& d, std::ostream* os) { *os << d.name; }

class DrawnSession : public testing::TestWithParam<Drawer> {};

TEST_P(DrawnSession, ShowsEveryScreen) {
  vt::Screen term(kColumns, kRows, GetParam().erase);
  const auto draw = GetParam().start();
  const std::vector<Frame>& frames = reference_session();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    term.write(draw(frames[i].state));
    ASSERT_EQ(screen_differences(frames[i].state, term), std::vector<std::string>{}) << "screen " << i;
  }
}

std::function<std::string(const ScreenState&)> with_renderer(ColourMode mode, const Capabilities& caps) {
  auto r = std::make_shared<Renderer>(mode, caps);
  r->set_window(kColumns, kRows);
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
    testing::Values(
        Drawer{"Renderer16Erasing", [] { return with_renderer(ColourMode::Ansi16, xterm_256color()); }},
        Drawer{"Renderer16Blanks", [] { return with_renderer(ColourMode::Ansi16, screen_256color()); },
               vt::Screen::Erase::DefaultColours},
        Drawer{"Renderer24Erasing", [] { return with_renderer(ColourMode::TrueColour, xterm_256color()); }},
        Drawer{"Renderer24Blanks", [] { return with_renderer(ColourMode::TrueColour, screen_256color()); },
               vt::Screen::Erase::DefaultColours},
        Drawer{"Ncurses", [] { return with_ncurses(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace vok
