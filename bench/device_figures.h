// What the real program does with time and memory on a pseudo-terminal.
#pragma once

#include <cstddef>

// Steps timed by when their output arrives, each against its deadline: the
// pass's start plus whole steps.
struct Pacing {
  std::size_t steps = 0;   // timed
  std::size_t within = 0;  // of those, the ones within 2 ms of their deadline
  double step_ms = 0;      // the delay asked for
  double worst_ms = 0;     // the largest distance of a step from its deadline
  double drift_ms = 0;     // the most a pass's last step lay from where its first did
};

struct DeviceFigures {
  Pacing reveal, wipe, bouncer;
  double idle_seconds = 0;
  double idle_cpu_ms = 0;          // processor time while it waited for a key
  double bouncer_seconds = 0;
  double bouncer_cpu_percent = 0;  // of one core, while the text bounced
  std::size_t echo_samples = 0;
  double echo_median_us = 0;       // from a key written to the terminal to its echo read back
  double echo_p99_us = 0;
  double echo_max_us = 0;
  double peak_rss_mib = 0;         // through the whole session
  bool rss_at_exit = false;        // read as it ended, not only while it ran
};
