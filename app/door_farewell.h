// The end of a run as a board's door: a board clears the screen the moment a
// door ends, so the closing message stays until the caller presses a key, or
// for a while if nobody does.
#pragma once

#include "console/console.h"

namespace vok {

inline constexpr unsigned kFarewellPatienceMs = 60'000;

// Says so below the closing message and waits for a key or the time-out. A
// caller who hangs up meanwhile ends the wait as a key would.
void door_farewell(Console& con, unsigned patience_ms = kFarewellPatienceMs);

}  // namespace vok
