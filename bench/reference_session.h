// The session the output measurements replay: the intro with eight bouncer
// steps, the personal details and every position ticked, each form with every
// field typed to capacity and every box ticked, the closing message. Run on
// the scripted device, so it is the same session on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.h"
#include "positions/positions.h"

namespace vok {

// What the program was doing when it presented a screen.
enum class Moment : std::uint8_t {
  Other,
  Reveal,          // a step of an image rolling down
  Wipe,            // a step of the screen wiped upward
  BouncerText,     // the bouncing text drawn
  BouncerRestore,  // the cells under it put back
  TypedCharacter,  // a typed character echoed in a field
};

struct Frame {
  ScreenState state;
  Moment moment = Moment::Other;
  int pass = 0;  // which reveal, wipe or bouncer step: 0, 1, ... in session order
};

inline constexpr int kBouncerSteps = 8;
inline constexpr int kStepsPerPass = 26;  // of a reveal or a wipe
// Reveals, and wipes, in the session: the intro, the details screen and each
// position's form.
inline const int kPasses = 2 + static_cast<int>(kPositions.size());

// One key of the session after the intro: a byte as the program reads it, an
// extended key's scan code, or a character typed into a field.
struct SessionKey {
  int code;
  bool extended = false;
  bool typed = false;
  bool starts_wipe = false;  // the key that ends a screen: a wipe follows at once
};

// The keys that follow the key that ends the bouncer.
const std::vector<SessionKey>& session_keys();
// The same keys as a terminal sends them: UTF-8, CR for Enter, CSI B for
// cursor down.
std::string terminal_bytes(const std::vector<SessionKey>& keys);

// Every screen the program presents in the session, in order.
const std::vector<Frame>& reference_session();

}  // namespace vok
