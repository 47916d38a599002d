// The real program on a pseudo-terminal, flooded with keys in a field: zero
// bytes (Ctrl-@, a key that no field takes), as `vok-app < /dev/zero` or a
// hostile SSH client sends them. Each flood is typed in pieces as fast as the
// terminal takes them; it ends when a name typed after it shows.
#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "bench/measured_once.h"
#include "bench/pty_program.h"
#include "bench/report.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

using Clock = PtyProgram::Clock;

constexpr std::size_t kLargeFlood = 100u << 20;
constexpr std::size_t kPiece = 64u << 10;
constexpr auto kPatience = std::chrono::seconds(10);
constexpr auto kFloodPatience = std::chrono::minutes(5);

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

Flood flood(PtyProgram& app, std::size_t bytes, const std::string& then) {
  const std::string piece(kPiece, '\0');
  const Clock::duration before = app.cpu_time();
  for (std::size_t sent = 0; sent < bytes; sent += kPiece) {
    app.send(piece);
    app.read_until(Clock::now());  // whatever it shows meanwhile, so that it never waits to write
  }
  const std::size_t from = app.output().size();
  app.send(then);
  app.read_until_text(from, then, kFloodPatience);
  Flood f;
  f.bytes = bytes;
  f.cpu_seconds = seconds(app.cpu_time() - before);
  f.bytes_per_cpu_second = static_cast<double>(bytes) / f.cpu_seconds;
  return f;
}

FloodFigures measure() {
  TempDir dir;
  PtyProgram app({VOK_APP_PATH}, dir.path(), {"TERM=xterm-256color", "LANG=C.UTF-8"});
  app.read_until_text(0, "PReSS", kPatience);
  app.send(" ");
  app.read_until_text(0, "eNTeR", kPatience);
  FloodFigures f;
  f.small = flood(app, kLargeFlood / 10, "Ann");
  f.large = flood(app, kLargeFlood, "Bo");
  app.send("\r\r\r\r\r");
  if (app.wait_exit(kPatience) != 0) throw std::runtime_error("the program did not end well after the floods");
  f.peak_rss_mib = static_cast<double>(app.peak_rss_kib()) / 1024;
  return f;
}

void BM_DeviceFlood(benchmark::State& state) {
  const std::optional<FloodFigures> measured = measured_once(state, measure);
  if (!measured) return;
  const FloodFigures& f = *measured;
  report().flood = f;
  state.counters["flood_MB_per_cpu_s"] = f.large.bytes_per_cpu_second / 1e6;
  state.counters["flood_peak_rss_mib"] = f.peak_rss_mib;
}
BENCHMARK(BM_DeviceFlood)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

}  // namespace vok
