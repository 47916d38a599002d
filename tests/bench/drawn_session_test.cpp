// What each way of drawing the reference session writes, played into a
// terminal emulator, shows every screen of it: the bytes the benchmark counts
// are bytes that do the whole job.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bench/ncurses_peer.h"
#include "bench/reference_session.h"
#include "terminal/renderer.h"
#include "tests/support/screen_match.h"
#include "tests/support/vterm_screen.h"

namespace vok {

namespace {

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
    ASSERT_EQ(screen_differences(frames[i].state, term), std::vector<std::string>{}) << "screen " << i;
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

}  // namespace vok
