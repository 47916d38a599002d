// The seam between the console model and whatever shows it and types into it:
// the terminal device in the program, a scripted device in the tests.
#pragma once

#include "console/screen.h"

namespace vok {

class Device {
 public:
  virtual ~Device() = default;

  // Makes the screen show `state` now: cells, cursor place and shape.
  virtual void present(const ScreenState& state) = 0;
  // The next key byte (an extended key is 0 then its scan code); blocks.
  virtual int read_key() = 0;
  // Whether a key byte is ready for read_key, without waiting.
  virtual bool key_waiting() = 0;
  // Returns after `ms` milliseconds.
  virtual void wait(unsigned ms) = 0;
  // Sounds the bell (byte 7 written to the screen).
  virtual void bell() = 0;
};

// Thrown by a device whose keyboard input has ended (hung up, closed, empty):
// the run cannot go on.
struct KeyboardEnded {};

}  // namespace vok
