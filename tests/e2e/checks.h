// What every way out of a run must leave behind, as assertions whose
// failures say what is wrong.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"

namespace vok {

// Until the program has the terminal in raw mode, which it takes before its
// first output: keys typed before that would be lost.
::testing::AssertionResult started(PtySession& pty);
// Starts the program in `dir` and waits until it has the terminal.
::testing::AssertionResult start_in(PtySession& pty, const std::filesystem::path& dir, PtyOptions options = {});

// The words that run the program (its path is $0) inside a multiplexer's
// window and keep the window open once it has ended, its last screen as it
// left it and its exit status in the file "status": a window that closes,
// or a notice that the program has gone, would scroll the last screen away
// before a slow test has seen it.
inline const std::vector<std::string> kProgramThenWindowKept = {"/bin/sh", "-c",
                                                               "\"$0\"; echo $? >status; exec sleep 60"};

// The terminal as it was before the program: its modes, the cursor shown,
// the colours reset.
::testing::AssertionResult terminal_given_back(const PtySession& pty);

// The bytes equal; the failure shows where they part.
::testing::AssertionResult same_bytes(const std::string& got, const std::string& want);

// What stands in "Vok-App.Txt" before a run that must leave it alone.
inline const std::string kEarlierApplication = "An earlier application, sent last week.\r\n";

// The header-only application file of an applicant who left every detail empty
// and ticked no position.
std::string empty_application();

}  // namespace vok
