#include "tests/e2e/checks.h"

#include <algorithm>

#include "tests/support/expected_sections.h"
#include "tests/support/screen_text.h"

namespace vok {

::testing::AssertionResult started(PtySession& pty) {
  if (pty.wait_for([&] { return !pty.output().empty(); })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the program showed nothing";
}

::testing::AssertionResult start_in(PtySession& pty, const std::filesystem::path& dir, PtyOptions options) {
  options.cwd = dir;
  pty.start(options);
  return started(pty);
}

::testing::AssertionResult terminal_given_back(const PtySession& pty) {
  std::string wrong;
  if (!pty.modes_restored()) wrong += " the terminal's modes are not back;";
  if ((pty.modes().c_lflag & (ECHO | ICANON)) != (ECHO | ICANON)) wrong += " the terminal neither echoes nor reads lines;";
  if (!pty.screen().cursor_visible()) wrong += " the cursor is hidden;";
  if (!pty.screen().pen_is_default()) wrong += " the colours are not reset;";
  if (wrong.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong;
}

::testing::AssertionResult same_bytes(const std::string& got, const std::string& want) {
  if (got == want) return ::testing::AssertionSuccess();
  const auto at = static_cast<std::size_t>(
      std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first - got.begin());
  return ::testing::AssertionFailure() << got.size() << " bytes where " << want.size()
                                       << " were due; from byte " << at << " they read "
                                       << printable(got.substr(at, 60)) << " instead of "
                                       << printable(want.substr(at, 60));
}

std::string empty_application() { return expected::header("", "", ""); }

}  // namespace vok
