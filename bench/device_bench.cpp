// The real program on a pseudo-terminal through the reference session: the
// pacing of its reveals, wipes and bouncer steps as their output arrives, its
// processor time while it waits and while the text bounces, how soon a typed
// key is echoed, and its peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/measured_once.h"
#include "bench/pty_program.h"
#include "bench/reference_session.h"
#include "bench/report.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

using Clock = PtyProgram::Clock;
using std::chrono::milliseconds;

constexpr double kStepMs = 20;  // of a reveal or a wipe
constexpr double kBouncerStepMs = 80;
constexpr int kBouncerPass = 48;  // down the 24 rows and up again
constexpr int kEchoSamples = 2000;
constexpr int kBareSteps = 200;
constexpr auto kIdle = std::chrono::seconds(2);
constexpr auto kPatience = std::chrono::seconds(10);
// Output written at one moment may arrive in pieces; pieces closer than this
// are one step's.
constexpr auto kSameStep = milliseconds(3);
constexpr auto kQuiet = milliseconds(100);
constexpr double kPacingTolerance = 2.0;  // ms either side of a deadline

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// When each step's output began to arrive, from chunk `from` on.
std::vector<Clock::time_point> step_arrivals(const std::vector<PtyProgram::Chunk>& chunks, std::size_t from,
                                             std::size_t to) {
  std::vector<Clock::time_point> out;
  for (std::size_t i = from; i < to; ++i)
    if (i == from || chunks[i].at - chunks[i - 1].at > kSameStep) out.push_back(chunks[i].at);
  return out;
}

// The least-squares slope of `y` over `x`.
double trend(const std::vector<double>& x, const std::vector<double>& y) {
  const double n = static_cast<double>(x.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    sxy += x[i] * y[i];
  }
  const double spread = n * sxx - sx * sx;
  return spread == 0 ? 0 : (n * sxy - sx * sy) / spread;
}

// Adds one pass to `p`. The deadlines are whole steps from the pass's start,
// and the start is fitted to the pass (the median of its arrivals less their
// whole steps), so that one late first arrival does not shift every deadline.
// Its drift is the trend of the arrivals against their deadlines, from the
// first step timed to the last.
// A step that changes nothing on the screen sends nothing and is not timed;
// arrivals outside `first_step` to `last_step` are not the pass's.
void add_pass(Pacing& p, const std::vector<Clock::time_point>& arrivals, double step_ms, int first_step,
              int last_step) {
  if (arrivals.empty()) return;
  p.step_ms = step_ms;
  std::vector<double> offsets, steps;
  long timed = first_step - 1;
  for (Clock::time_point at : arrivals) {
    const double since = ms_between(arrivals.front(), at);
    const long step = std::lround(since / step_ms);
    // A step's output held up on its way may come in two pieces: the first counts.
    if (step <= timed || step > last_step) continue;
    offsets.push_back(since - static_cast<double>(step) * step_ms);
    steps.push_back(static_cast<double>(step));
    timed = step;
  }
  if (offsets.empty()) return;
  std::vector<double> sorted = offsets;
  std::sort(sorted.begin(), sorted.end());
  const double start = sorted[sorted.size() / 2];
  for (double off : offsets) {
    const double late = off - start;
    p.worst_ms = std::max(p.worst_ms, std::fabs(late));
    if (std::fabs(late) <= kPacingTolerance) ++p.within;
  }
  p.steps += offsets.size();
  const double drift = trend(steps, offsets) * (steps.back() - steps.front());
  if (std::fabs(drift) > std::fabs(p.drift_ms)) p.drift_ms = drift;
}

double cpu_ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A wipe then a reveal, started by `key`, on one chain of 20 ms steps; the
// reveal's last step ends as the next prompt shows. `then_reveal` false: the
// wipe before the closing message, whose writing of the file is no step.
void time_pass(PtyProgram& app, DeviceFigures& d, const std::string& key, bool then_reveal) {
  const std::size_t from = app.output().size();
  const Clock::time_point sent = Clock::now();
  app.send(key);
  const int steps = (then_reveal ? 2 : 1) * kStepsPerPass;
  app.read_until(sent + milliseconds(static_cast<int>(steps * kStepMs)) + kQuiet);
  app.read_until_quiet(kQuiet, kPatience);
  const auto arrivals = step_arrivals(app.output(), from, app.output().size());
  add_pass(d.wipe, arrivals, kStepMs, 0, kStepsPerPass - 1);
  if (then_reveal) add_pass(d.reveal, arrivals, kStepMs, kStepsPerPass, 2 * kStepsPerPass);
}

// The intro's reveal, then the bouncer for one whole pass down the rows and up
// again. The key that ends it comes during the last step up, so that the wipe
// begins as that step ends.
void intro(PtyProgram& app, DeviceFigures& d) {
  const std::size_t bouncing = app.read_until_text(0, "PReSS", kPatience);
  const Clock::time_point first_step = app.output()[bouncing].at;
  const Clock::duration cpu_before = app.cpu_time();
  const Clock::time_point measured_from = Clock::now();
  // The bouncer's first step shows as the reveal's last one ends.
  add_pass(d.reveal, step_arrivals(app.output(), 0, bouncing + 1), kStepMs, 0, kStepsPerPass);

  app.read_until(first_step + milliseconds(static_cast<int>((kBouncerPass - 0.5) * kBouncerStepMs)));
  d.bouncer_seconds = ms_between(measured_from, Clock::now()) / 1000;
  d.bouncer_cpu_percent = cpu_ms(app.cpu_time() - cpu_before) / (d.bouncer_seconds * 1000) * 100;
  const std::size_t key_sent = app.output().size();
  time_pass(app, d, " ", true);
  add_pass(d.bouncer, step_arrivals(app.output(), bouncing, key_sent + 1), kBouncerStepMs, 0, kBouncerPass);
}

// Keys each echoed before the next: a character, then Backspace (DEL, as
// terminals send it) to take it back.
Echoes time_echoes(PtyProgram& app) {
  std::vector<double> us;
  for (int i = 0; i < kEchoSamples; ++i) {
    const Clock::time_point sent = Clock::now();
    app.send(i % 2 == 0 ? "x" : "\x7f");
    if (!app.read_until(sent + kPatience, 1)) throw std::runtime_error("a key was not echoed");
    us.push_back(ms_between(sent, app.output().back().at) * 1000);
    // Let it go back to waiting, as between keystrokes.
    app.read_until(Clock::now() + milliseconds(1));
  }
  std::sort(us.begin(), us.end());
  return {us.size(), us[us.size() / 2], us[us.size() * 99 / 100], us.back()};
}

void idle(PtyProgram& app, DeviceFigures& d) {
  const Clock::duration before = app.cpu_time();
  const Clock::time_point from = Clock::now();
  app.read_until(from + kIdle);
  d.idle_seconds = ms_between(from, Clock::now()) / 1000;
  d.idle_cpu_ms = cpu_ms(app.cpu_time() - before);
}

void measure_bare(DeviceFigures& d, const TempDir& dir) {
  {
    PtyProgram ticks({VOK_YARDSTICK_PATH, "tick", "20", std::to_string(kBareSteps)}, dir.path(), {});
    ticks.wait_exit(kPatience);
    add_pass(d.bare_pacing, step_arrivals(ticks.output(), 0, ticks.output().size()), kStepMs, 0, kBareSteps);
  }
  PtyProgram echo({VOK_YARDSTICK_PATH, "echo"}, dir.path(), {});
  if (!echo.read_until(Clock::now() + kPatience, 1)) throw std::runtime_error("the bare echo did not start");
  d.bare_echo = time_echoes(echo);
  echo.send("q");
  echo.wait_exit(kPatience);
}

DeviceFigures measure() {
  DeviceFigures d;
  TempDir dir;
  PtyProgram app({VOK_APP_PATH}, dir.path(), {"TERM=xterm-256color", "LANG=C.UTF-8"});
  intro(app, d);
  d.echo = time_echoes(app);  // in the first field
  idle(app, d);

  // The rest of the session, a screen at a time: its keys, then the one that
  // ends it and starts the next pass.
  const std::vector<SessionKey>& keys = session_keys();
  std::size_t start = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i].starts_wipe) continue;
    app.send(terminal_bytes({keys.begin() + static_cast<long>(start), keys.begin() + static_cast<long>(i)}));
    app.read_until_quiet(kQuiet, kPatience);
    time_pass(app, d, terminal_bytes({keys[i]}), i + 1 < keys.size());
    start = i + 1;
  }
  if (app.wait_exit(kPatience) != 0) throw std::runtime_error("the session did not end well");
  d.peak_rss_mib = static_cast<double>(app.peak_rss_kib()) / 1024;
  d.rss_at_exit = app.peak_read_at_exit();
  measure_bare(d, dir);
  return d;
}

void BM_Device(benchmark::State& state) {
  const std::optional<DeviceFigures> measured = measured_once(state, measure);
  if (!measured) return;
  const DeviceFigures& d = *measured;
  report().device = d;
  state.counters["reveal_worst_ms"] = d.reveal.worst_ms;
  state.counters["wipe_worst_ms"] = d.wipe.worst_ms;
  state.counters["bouncer_worst_ms"] = d.bouncer.worst_ms;
  state.counters["idle_cpu_ms"] = d.idle_cpu_ms;
  state.counters["bouncer_cpu_pct"] = d.bouncer_cpu_percent;
  state.counters["echo_p99_us"] = d.echo.p99_us;
  state.counters["peak_rss_mib"] = d.peak_rss_mib;
}
BENCHMARK(BM_Device)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

}  // namespace vok
