/*
 * Runs the registered benchmarks, which leave their figures in the shared report, then prints it
 * once they are done.
 */
#include <benchmark/benchmark.h>

#include <iostream>

#include "bench/report.h"

int main(int argc, char** argv) {
  using namespace vok;  // main alone stands outside the program's namespace
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  print_report(std::cout, report());
}
