#include "terminal/input/key_table.h"

namespace vok {

namespace {

struct SequenceKey {
  std::string_view canonical;
  std::uint8_t scan;
};

// Canonical forms: "[" then the first parameter and "~" for the VT220-style
// keys, or "[" and the final letter for the cursor-style keys (SS3 forms and
// modifier parameters already folded away); "[[" for the Linux console's F1-F5.
constexpr SequenceKey kSequenceKeys[] = {
    {"[A", 72}, {"[B", 80}, {"[C", 77}, {"[D", 75},  // cursor keys
    {"[H", 71}, {"[F", 79},                          // xterm, VTE: Home, End
    {"[1~", 71}, {"[7~", 71},                        // Home: Linux console, tmux; rxvt
    {"[4~", 79}, {"[8~", 79},                        // End: Linux console, tmux; rxvt
    {"[2~", 82}, {"[3~", 83},                        // Insert, Delete
    {"[5~", 73}, {"[6~", 81},                        // PgUp, PgDn
    {"[P", 59}, {"[Q", 60}, {"[R", 61}, {"[S", 62},  // F1-F4: xterm, VTE
    {"[11~", 59}, {"[12~", 60}, {"[13~", 61}, {"[14~", 62},  // F1-F4: PuTTY, rxvt
    {"[[A", 59}, {"[[B", 60}, {"[[C", 61}, {"[[D", 62}, {"[[E", 63},  // Linux console
    {"[15~", 63}, {"[17~", 64}, {"[18~", 65}, {"[19~", 66}, {"[20~", 67},
    {"[21~", 68}, {"[23~", 133}, {"[24~", 134},  // F5-F12
    {"[Z", 15},                                   // Shift+Tab
};

constexpr KeyCapability kKeyCapabilities[] = {
    {"kcuu1", 72}, {"kcud1", 80}, {"kcub1", 75}, {"kcuf1", 77},  // cursor keys
    {"khome", 71}, {"kend", 79},   {"kich1", 82}, {"kdch1", 83},  // Home, End, Insert, Delete
    {"kpp", 73},   {"knp", 81},                                   // PgUp, PgDn
    {"kf1", 59},   {"kf2", 60},   {"kf3", 61},   {"kf4", 62},   {"kf5", 63},  {"kf6", 64},
    {"kf7", 65},   {"kf8", 66},   {"kf9", 67},   {"kf10", 68},  {"kf11", 133}, {"kf12", 134},
    {"kcbt", 15},                                                 // Shift+Tab
};

// PC keyboard scan codes, by the row of keys they sit on.
constexpr std::string_view kTopRow = "qwertyuiop";   // 16-25
constexpr std::string_view kHomeRow = "asdfghjkl";   // 30-38
constexpr std::string_view kBottomRow = "zxcvbnm";   // 44-50
constexpr std::string_view kDigits = "1234567890-=";  // DOS reports these as 120-131

}  // namespace

std::optional<std::uint8_t> scan_code_of_sequence(std::string_view canonical) {
  for (const SequenceKey& k : kSequenceKeys)
    if (k.canonical == canonical) return k.scan;
  return std::nullopt;
}

std::optional<std::uint8_t> alt_scan_code(unsigned char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  struct Row {
    std::string_view keys;
    std::uint8_t first;
  };
  for (const Row& row : {Row{kTopRow, 16}, Row{kHomeRow, 30}, Row{kBottomRow, 44}, Row{kDigits, 120}}) {
    const auto at = row.keys.find(static_cast<char>(c));
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.first + at);
  }
  return std::nullopt;
}

std::span<const KeyCapability> key_capabilities() { return kKeyCapabilities; }

}  // namespace vok
