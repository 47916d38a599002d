// Places where a run waits for a key, for catching it there: the intro, a
// tick box and a field of the coder form, and that form's confirmation. The
// applicant leaves the details empty and applies as a coder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen.h"
#include "tests/support/pty_session.h"

namespace vok {

struct WaitPlace {
  std::string name;
  // From the start of the program until it waits there.
  ::testing::AssertionResult (*reach)(PtySession& pty);
  // Whether the cursor shows there (the intro hides it).
  bool cursor_shown;
};

void PrintTo(const WaitPlace& place, std::ostream* os);

const std::vector<WaitPlace>& places();
// The place of that name.
const WaitPlace& place(const std::string& name);

// Until the coder form waits in its field of other languages, "Pas" typed.
::testing::AssertionResult reach_coder_field(PtySession& pty);

// The coder form waiting in its field of other languages with `typed` in it.
ScreenState coder_field_screen(const std::string& typed);
// Goes on from there to the end of the coder form, every later answer empty,
// and confirms it.
std::string finish_coder_form();

}  // namespace vok
