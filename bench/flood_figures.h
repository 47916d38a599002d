// What a flood of keys costs the real program: processor time in proportion
// to its size, and memory that does not grow with it.
#pragma once

#include <cstddef>

namespace vok {

struct Flood {
  std::size_t bytes = 0;
  double cpu_seconds = 0;       // the program's, from the flood's first byte to its last key taken
  double bytes_per_cpu_second = 0;
};

struct FloodFigures {
  Flood small, large;           // the same flood at a tenth of the size, and whole
  double peak_rss_mib = 0;      // the most the program had resident, the large flood included
};

}  // namespace vok
