// What the real program does with time and memory on a pseudo-terminal.
#pragma once

#include <cstddef>

namespace vok {

// Steps timed by when their output arrives, each against its deadline: the
// pass's start plus whole steps.
struct Pacing {
  std::size_t steps = 0;   // timed
  std::size_t within = 0;  // of those, the ones within 2 ms of their deadline
  double step_ms = 0;      // the delay asked for
  double worst_ms = 0;     // the largest distance of a step from its deadline
  double drift_ms = 0;     // the largest trend over a pass, first step timed to last
};

// Keys written to the terminal, each timed until its echo is read back.
struct Echoes {
  std::size_t samples = 0;
  double median_us = 0;
  double p99_us = 0;
  double worst_us = 0;
};

struct DeviceFigures {
  Pacing reveal, wipe, bouncer;
  double idle_seconds = 0;
  double idle_cpu_ms = 0;          // processor time while it waited for a key
  double bouncer_seconds = 0;
  double bouncer_cpu_percent = 0;  // of one core, while the text bounced
  Echoes echo;
  double peak_rss_mib = 0;         // through the whole session
  bool rss_at_exit = false;        // read as it ended, not only while it ran

  // The same measures of a program that does nothing else, run on the same
  // kind of terminal right after: what the machine itself allows.
  Pacing bare_pacing;
  Echoes bare_echo;
};

}  // namespace vok
