// The start of a telnet session, before the form is drawn: the server's
// offers sent, and the caller's answers awaited, since the character set and
// the terminal's entry follow from its terminal type and the first screen
// from its window size.
#pragma once

#include <chrono>

#include "telnet/telnet_line.h"

namespace vok {

// How long a caller is given to answer: a telnet client answers in one round
// trip; anything else (a raw socket) never does, and is not kept waiting long.
inline constexpr std::chrono::milliseconds kNegotiationPatience{3000};

// Sends `line`'s opening on `out_fd` and reads `in_fd` until the caller has
// settled, `patience` has passed, or the connection has ended (the device
// then finds it ended). Keys typed meanwhile are kept in the line.
void negotiate(TelnetLine& line, int in_fd, int out_fd, std::chrono::milliseconds patience = kNegotiationPatience);

}  // namespace vok
