// What a test types into and reads back: the program in a pseudo-terminal of
// the test's own, or the program behind the web server.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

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
};

}  // namespace vok
