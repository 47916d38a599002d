// The bytes the reference session costs: the terminal device's renderer,
// erasing as on xterm and writing blanks as on GNU screen, ncurses, and the
// two lower bounds. The time each takes is Google Benchmark's; the bytes are
// its counters and the report's.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/lower_bound.h"
#include "bench/ncurses_peer.h"
#include "bench/reference_session.h"
#include "bench/report.h"
#include "terminal/output/renderer.h"
#include "tests/support/terminal_entries.h"

namespace vok {

namespace {

ColourMode mode_of(const benchmark::State& state) {
  return state.range(0) == 0 ? ColourMode::Ansi16 : ColourMode::TrueColour;
}

// The terminal the renderer draws for, always the same entry so that the
// bytes are the same on every machine: xterm's, which erases in the current
// background, or GNU screen's, whose erases leave the default one.
Capabilities terminal_of(const benchmark::State& state) {
  return state.range(1) == 0 ? screen_256color() : xterm_256color();
}

Renderer renderer_for(const benchmark::State& state) {
  Renderer renderer(mode_of(state), terminal_of(state));
  renderer.set_window(kColumns, kRows);
  return renderer;
}

void count(benchmark::State& state, const OutputFigures& f) {
  state.counters["session_bytes"] = static_cast<double>(f.session);
  state.counters["writes"] = static_cast<double>(f.writes);
  state.counters["reveal"] = f.reveal;
  state.counters["wipe"] = f.wipe;
  state.counters["bouncer_step"] = f.bouncer_step;
  state.counters["typed_char"] = f.typed;
}

std::vector<std::size_t> renderer_bytes(const benchmark::State& state) {
  Renderer renderer = renderer_for(state);
  std::vector<std::size_t> bytes;
  for (const Frame& f : reference_session()) bytes.push_back(renderer.render(f.state).size());
  return bytes;
}

void BM_Renderer(benchmark::State& state) {
  const std::vector<Frame>& frames = reference_session();
  for (auto _ : state) {
    Renderer renderer = renderer_for(state);
    for (const Frame& f : frames) benchmark::DoNotOptimize(renderer.render(f.state));
  }
  const OutputFigures f = summarise(renderer_bytes(state));
  report().renderer[state.range(0)][state.range(1)] = f;
  count(state, f);
}
BENCHMARK(BM_Renderer)->ArgNames({"truecolour", "erase"})->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

void BM_Ncurses(benchmark::State& state) {
  const std::vector<Frame>& frames = reference_session();
  std::vector<std::size_t> bytes;
  for (auto _ : state) {
    NcursesPeer peer;
    bytes.clear();
    for (const Frame& f : frames) bytes.push_back(peer.draw(f.state).size());
    // What it wrote when the screen was set up belongs to the first screen.
    bytes.front() += peer.setup_bytes().size();
  }
  const OutputFigures f = summarise(bytes);
  report().ncurses = f;
  count(state, f);
}
BENCHMARK(BM_Ncurses)->Unit(benchmark::kMillisecond);

void BM_LowerBound(benchmark::State& state) {
  const std::vector<Frame>& frames = reference_session();
  std::vector<std::size_t> bytes;
  const Erasing erasing(terminal_of(state));
  for (auto _ : state) {
    LowerBound bound(mode_of(state), erasing);
    bytes.clear();
    for (const Frame& f : frames) bytes.push_back(bound.next(f.state));
  }
  const OutputFigures f = summarise(bytes);
  report().bound[state.range(0)][state.range(1)] = f;
  count(state, f);
}
BENCHMARK(BM_LowerBound)->ArgNames({"truecolour", "erase"})->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vok
