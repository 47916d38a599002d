// A whole application typed through a session: the details, the coder form,
// and the file the spool must then hold, built from the file's format.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "keys_and_screen.h"

// Types it all, checking each screen on the way; `file` gets the bytes due.
::testing::AssertionResult type_application(KeysAndScreen& session, std::string& file);
