#include "terminal/erasing.h"

#include <curses.h>
#include <term.h>

namespace vok {

namespace {

std::string* tputs_sink = nullptr;

int append_to_sink(int c) {
  tputs_sink->push_back(static_cast<char>(c));
  return c;
}

// What tputs makes of `capability`: an entry's padding ($<3>) is the
// library's to turn into delays or drop, never bytes to send as they stand.
std::string sent(const char* capability) {
  std::string out;
  tputs_sink = &out;
  tputs(capability, 1, append_to_sink);
  tputs_sink = nullptr;
  return out;
}

}  // namespace

Erasing::Erasing(const Capabilities& caps) {
  if (!caps.bce) return;
  if (!caps.el.empty()) to_row_end_ = sent(caps.el.c_str());
  if (!caps.ed.empty()) to_screen_end_ = sent(caps.ed.c_str());
  if (!caps.ech.empty())
    for (int n = 1; n <= kColumns; ++n) cells_[static_cast<std::size_t>(n)] = sent(tiparm(caps.ech.c_str(), n));
}

}  // namespace vok
