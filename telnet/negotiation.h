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

// A board's caller has been through the board's own negotiation: a client
// answers no offer of what is already in effect, and the board's caller is
// not kept waiting for it.
inline constexpr std::chrono::milliseconds kDoorNegotiationPatience{1000};

// Sends `line`'s opening on `out_fd` and reads `in_fd` until the caller has
// settled, `patience` has passed, or the connection has ended (the device
// then finds it ended). Keys typed meanwhile are kept in the line.
void negotiate(TelnetLine& line, int in_fd, int out_fd, bool ask_terminal_type = true,
               std::chrono::milliseconds patience = kNegotiationPatience);

}  // namespace vok
