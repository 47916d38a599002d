#include "terminal/output/erasing.h"

#include "terminal/output/terminfo_output.h"

namespace vok {

Erasing::Erasing(const Capabilities& caps) {
  if (!caps.bce) return;
  to_row_end_ = as_sent(caps.el);
  to_screen_end_ = as_sent(caps.ed);
  for (int n = 1; n <= kColumns; ++n) cells_[static_cast<std::size_t>(n)] = as_sent(caps.ech, n);
}

}  // namespace vok
