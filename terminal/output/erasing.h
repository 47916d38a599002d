// The bytes that erase runs of cells on the terminal, from its terminfo
// strings. An erase leaves the current background only where the terminal
// says so (bce); elsewhere it leaves the terminal's default one, so then there
// are none and blanks are written.
#pragma once

#include <array>
#include <string>

#include "console/screen.h"
#include "terminal/tty/capabilities.h"

namespace vok {

class Erasing {
 public:
  Erasing() = default;  // no erase: every blank is written
  explicit Erasing(const Capabilities& caps);

  // EL, ED, and ECH of `n` cells (1 to 80); empty where the entry has none.
  const std::string& to_row_end() const { return to_row_end_; }
  const std::string& to_screen_end() const { return to_screen_end_; }
  const std::string& cells(int n) const { return cells_[static_cast<std::size_t>(n)]; }

 private:
  std::string to_row_end_;
  std::string to_screen_end_;
  std::array<std::string, kColumns + 1> cells_{};
};

}  // namespace vok
