// A whole application typed through a session: the details with their
// slips, one position's form (the coder's unless told), the closing message, and the file the spool must
// then hold, built from the file's format.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/applicant.h"
#include "tests/support/keys_and_screen.h"
#include "console/screen.h"

namespace vok {

struct ApplicationStep {
  std::string what;
  Typing typing;
  ScreenState screen;  // what the form shows once the keys are taken
};

struct Application {
  std::vector<ApplicationStep> steps;
  std::string file;
};

// The details, `form` ticked and filled once, and the closing message.
const Application& application_for(const FormCase& form);
const Application& coder_application();

// Types it all, checking each screen on the way; `file` gets the bytes due.
// Without `confirm`, stops before the last key, the one that has the file
// written: coder_application().steps.back() is left to type.
::testing::AssertionResult type_application(KeysAndScreen& session, std::string& file, bool confirm = true);

}  // namespace vok
