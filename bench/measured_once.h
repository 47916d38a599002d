// A benchmark of the real program measures one whole run: a failed run (the
// program did not start, did not end well) is the benchmark's error, not a
// crash of the benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <exception>
#include <optional>

namespace vok {

// Runs `measure` once for `state`: its figures, or none after it failed, the
// reason given to the benchmark.
template <class Measure>
auto measured_once(benchmark::State& state, Measure measure) -> std::optional<decltype(measure())> {
  std::optional<decltype(measure())> figures;
  for (auto _ : state) {
    try {
      figures = measure();
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return std::nullopt;
    }
  }
  return figures;
}

}  // namespace vok
