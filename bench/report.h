// The figures the benchmarks gather, printed side by side with their targets
// once every benchmark has run.
#pragma once

#include <optional>
#include <ostream>

#include "device_figures.h"
#include "flood_figures.h"
#include "output_figures.h"

// Each output figure in 16 colours and in 24-bit colour, by ColourMode.
struct Report {
  std::optional<OutputFigures> renderer[2];  // the terminal device
  std::optional<OutputFigures> bound[2];
  std::optional<OutputFigures> ncurses;      // xterm-256color: 16 colours
  std::optional<DeviceFigures> device;
  std::optional<FloodFigures> flood;
};

Report& report();

// The tables for whatever was measured, each figure beside its target.
void print_report(std::ostream& out, const Report& r);
