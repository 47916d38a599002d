// What a test types into and reads back: the program in a pseudo-terminal of
// the test's own, or the program behind the web server.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "tests/support/screen_match.h"
#include "tests/support/vterm_screen.h"

namespace vok {

class KeysAndScreen {
 public:
  using Duration = std::chrono::milliseconds;
  static constexpr Duration kPatience{10000};

  virtual ~KeysAndScreen() = default;
  virtual void send(std::string_view bytes) = 0;
  // Reads output into the screen until `done` holds; false when `timeout` passes first.
  virtual bool wait_for(const std::function<bool()>& done, Duration timeout = kPatience) = 0;
  virtual const vt::Screen& screen() const = 0;
  // How the terminal shows colours, and how many of its rows show the
  // program (0: all; those below may belong to a multiplexer's status line).
  virtual Look look() const { return Look::Colours; }
  virtual int program_rows() const { return 0; }
};

}  // namespace vok
