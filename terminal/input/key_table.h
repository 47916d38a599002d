// The terminal key sequences the keyboard understands, as data: each sequence
// in its canonical form (see key_decoder.cpp) with the PC scan code that DOS
// reports for the key, and the scan codes of the Alt combinations.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vok {

// The scan code of the key whose canonical sequence is `canonical`.
std::optional<std::uint8_t> scan_code_of_sequence(std::string_view canonical);

// The scan code DOS gives for Alt with the key that types `c` (a letter of
// either case, a digit, '-' or '='), if it has one.
std::optional<std::uint8_t> alt_scan_code(unsigned char c);

// A terminfo key capability (kcuu1, kf1 ...) and the scan code of its key.
struct KeyCapability {
  const char* name;
  std::uint8_t scan;
};

// The key capabilities the keyboard reads from a terminal's entry.
std::span<const KeyCapability> key_capabilities();

}  // namespace vok
