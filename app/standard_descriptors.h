// Standard input, output and error as the program finds them at start: a
// descriptor left closed is held open on /dev/null, so that no descriptor of
// the program's own (the signals' pipe, the application file) takes its
// number and reads its own screen as keys or writes the file to the screen.
#pragma once

namespace vok {

struct ClosedAtStart {
  bool input = false;   // the keyboard has ended before it began
  bool output = false;  // there is no screen
  bool error = false;   // the messages go nowhere, which harms nothing
};

// Call first, before anything opens a descriptor. Throws std::system_error
// when /dev/null cannot be opened for a closed one.
ClosedAtStart hold_standard_descriptors();

}  // namespace vok
