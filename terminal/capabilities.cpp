#include "terminal/capabilities.h"

#include <curses.h>
#include <term.h>

namespace vok {

namespace {

// tigetstr answers null for a name the entry lacks and (char*)-1 for a name
// that is not a string capability.
std::string string_capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

std::string cannot_place(const char* term) {
  return std::string("the terminal type '") + term + "' cannot place the cursor";
}

}  // namespace

CapabilityReading read_capabilities(const char* term, int fd) {
  if (term == nullptr || *term == '\0') return {std::nullopt, "TERM is not set, so the terminal is not known"};
  int error = 0;
  if (setupterm(const_cast<char*>(term), fd, &error) != OK) {
    if (error == -1) return {std::nullopt, "no terminfo database was found"};
    if (error == 1) return {std::nullopt, cannot_place(term)};  // a hard-copy entry
    return {std::nullopt, std::string("the terminal type '") + term + "' is not known to terminfo"};
  }
  CapabilityReading reading;
  if (tigetflag(const_cast<char*>("hc")) > 0 || string_capability("cup").empty()) {
    reading.problem = cannot_place(term);
  } else {
    Capabilities caps;
    const int colours = tigetnum(const_cast<char*>("colors"));
    caps.colours = colours > 0 ? colours : 0;
    caps.bce = tigetflag(const_cast<char*>("bce")) > 0;
    caps.el = string_capability("el");
    caps.ech = string_capability("ech");
    caps.ed = string_capability("ed");
    caps.acsc = string_capability("acsc");
    caps.smacs = string_capability("smacs");
    caps.rmacs = string_capability("rmacs");
    caps.enacs = string_capability("enacs");
    reading.caps = caps;
  }
  del_curterm(cur_term);
  return reading;
}

}  // namespace vok
