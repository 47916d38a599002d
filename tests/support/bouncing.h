// The intro's prompt, found wherever it has bounced to on a terminal.
#pragma once

#include <string>

#include "tests/support/pty_session.h"

namespace vok {

// Until "-= PReSS Da KeY =-" shows on one of the rows that show the program.
inline bool bouncing(PtySession& pty) {
  return pty.wait_for([&] {
    for (int y = 1; y <= pty.program_rows(); ++y)
      if (pty.row_text(y).find("-= PReSS Da KeY =-") != std::string::npos) return true;
    return false;
  });
}

}  // namespace vok
