#include "terminal/output/terminfo_output.h"

#include <curses.h>
#include <term.h>

namespace vok {

namespace {

std::string* tputs_sink = nullptr;  // where tputs puts its bytes

int append_to_sink(int c) {
  tputs_sink->push_back(static_cast<char>(c));
  return c;
}

std::string sent(const char* s) {
  std::string out;
  if (s == nullptr || *s == '\0') return out;
  tputs_sink = &out;
  tputs(s, 1, append_to_sink);
  tputs_sink = nullptr;
  return out;
}

}  // namespace

std::string as_sent(const std::string& capability) { return sent(capability.c_str()); }

std::string as_sent(const std::string& capability, int p1, int p2) {
  if (capability.empty()) return {};
  return sent(tiparm(capability.c_str(), p1, p2));
}

}  // namespace vok
