#include "terminal/tty/capabilities.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "command_line/escaped_name.h"
#include "console/screen.h"
#include "terminal/charset/encoding_choice.h"
#include "terminal/input/key_table.h"
#include "terminal/output/terminfo_output.h"

namespace vok {

namespace {

// The entry read for a code page 437 terminal type the database lacks.
constexpr const char* kCp437Entry = "ansi";

// tigetstr answers null for a name the entry lacks and (char*)-1 for a name
// that is not a string capability.
std::string string_capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

// TERM comes from outside and may hold anything, escape sequences too: it is
// shown escaped, so that the message cannot drive the terminal it is read on.
std::string term_shown(const char* term) { return "the terminal type '" + escaped_name(term) + "'"; }

std::string cannot_place(const char* term) { return term_shown(term) + " cannot place the cursor"; }

// ---- the sequences the device sends and the keys it reads ----

// Sent while the entry is set up, so that tputs pads as it says.
std::string output_capability(const char* name) { return as_sent(string_capability(name)); }

std::string csi(int n, const char* final) { return "\x1b[" + std::to_string(n) + final; }

// Whether the parametrised `capability` is the ECMA-48 sequence that CSI n
// `final` is, tried on a few values of n.
bool agrees(const std::string& capability, int offset, const char* final) {
  if (capability.empty()) return false;
  for (int n : {1, 7, 24, 80})
    if (as_sent(capability, n - offset) != csi(n, final)) return false;
  return true;
}

Moves moves_of_entry() {
  Moves m;
  const std::string cup = string_capability("cup");
  bool ecma_cup = true;
  for (const auto& [x, y] : {std::pair{1, 1}, {80, 25}, {17, 4}})
    ecma_cup = ecma_cup && as_sent(cup, y - 1, x - 1) == "\x1b[" + std::to_string(y) + ";" + std::to_string(x) + "H";
  if (!ecma_cup)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x) m.addresses.push_back(as_sent(cup, y - 1, x - 1));
  m.column = agrees(string_capability("hpa"), 1, "G");  // hpa counts columns from 0
  m.relative = agrees(string_capability("cuu"), 0, "A") && agrees(string_capability("cud"), 0, "B") &&
               agrees(string_capability("cuf"), 0, "C") && agrees(string_capability("cub"), 0, "D");
  m.row = agrees(string_capability("vpa"), 1, "d");  // so does vpa its rows
  m.reverse_index = output_capability("ri") == "\x1bM";
  m.next_line = output_capability("nel") == "\x1b" "E";
  m.cr = output_capability("cr") == "\r";
  m.bs = output_capability("cub1") == "\b";
  return m;
}

// The number of colours the SGR codes can show here: the entry's, when its
// setaf and setab are SGR 30-37 (90-97 above 7) and 40-47; none otherwise.
int sgr_colours(int colours) {
  if (colours < 8) return 0;
  const std::string setaf = string_capability("setaf");
  const std::string setab = string_capability("setab");
  for (int c = 0; c < 8; ++c)
    if (as_sent(setaf, c) != csi(30 + c, "m") || as_sent(setab, c) != csi(40 + c, "m")) return 0;
  if (colours >= 16)
    for (int c = 8; c < 16; ++c)
      if (as_sent(setaf, c) != csi(90 + c - 8, "m")) return 8;
  return colours;
}

Capabilities capabilities_of_entry() {
  Capabilities caps;
  caps.colours = sgr_colours(tigetnum(const_cast<char*>("colors")));

  caps.bce = tigetflag(const_cast<char*>("bce")) > 0;
  caps.el = string_capability("el");
  caps.ech = string_capability("ech");
  caps.ed = string_capability("ed");

  caps.sgr0 = output_capability("sgr0");
  caps.clear = output_capability("clear");
  caps.civis = output_capability("civis");
  caps.cnorm = output_capability("cnorm");
  caps.bold = output_capability("bold");
  if (caps.sgr0.empty()) caps.bold.clear();  // bold that cannot be ended would spread

  caps.moves = moves_of_entry();

  caps.acsc = string_capability("acsc");
  caps.smacs = output_capability("smacs");
  caps.rmacs = output_capability("rmacs");
  caps.enacs = output_capability("enacs");

  for (const KeyCapability& k : key_capabilities()) {
    std::string sequence = string_capability(k.name);
    if (!sequence.empty()) caps.keys.push_back({std::move(sequence), k.scan});
  }
  return caps;
}

}  // namespace

CapabilityReading read_capabilities(const char* term, int fd) {
  if (term == nullptr || *term == '\0') return {std::nullopt, "TERM is not set, so the terminal is not known"};
  int error = 0;
  if (setupterm(const_cast<char*>(term), fd, &error) != OK) {
    if (error == -1) return {std::nullopt, "no terminfo database was found"};
    if (error == 1) return {std::nullopt, cannot_place(term)};  // a hard-copy entry
    if (speaks_cp437(term) && std::string_view(term) != kCp437Entry) {
      CapabilityReading ansi = read_capabilities(kCp437Entry, fd);
      if (ansi.caps) return ansi;
    }
    return {std::nullopt, term_shown(term) + " is not known to terminfo"};
  }
  CapabilityReading reading;
  if (tigetflag(const_cast<char*>("hc")) > 0 || string_capability("cup").empty())
    reading.problem = cannot_place(term);
  else
    reading.caps = capabilities_of_entry();
  del_curterm(cur_term);
  return reading;
}

CapabilityReading capabilities_of_output(int fd) {
  if (::isatty(fd) != 1) return {Capabilities{}, {}};
  return read_capabilities(std::getenv("TERM"), fd);
}

}  // namespace vok
