// The figures the benchmarks gather, printed side by side with their targets
// once every benchmark has run.
#pragma once

#include <optional>
#include <ostream>

#include "bench/device_figures.h"
#include "bench/flood_figures.h"
#include "bench/output_figures.h"

namespace vok {

// Each output figure in 16 colours and in 24-bit colour, by ColourMode, and
// writing blanks (0) or erasing them (1).
struct Report {
  std::optional<OutputFigures> renderer[2][2];  // the terminal device
  std::optional<OutputFigures> bound[2][2];     // the lower bound, and the erase-aware one
  std::optional<OutputFigures> ncurses;         // xterm-256color: 16 colours
  std::optional<DeviceFigures> device;
  std::optional<FloodFigures> flood;
};

Report& report();

// The tables for whatever was measured, each figure beside its target.
void print_report(std::ostream& out, const Report& r);

}  // namespace vok
