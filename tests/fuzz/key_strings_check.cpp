// Input: a series of pieces of a burst that a terminal might send, typed keys
// among control strings and overlong sequences, to be fed with no time
// between. A piece's first byte chooses it:
//   0 mod 4: a whole key, from a list (the next byte chooses it);
//   1 mod 4: a control string (OSC, DCS, APC, PM or SOS) of a length the next
//            two bytes and a multiplier tell, its body from the input, ended by
//            BEL, by ST, or by the opening of another string or sequence
//            (nested), up to four deep;
//   2 mod 4: a CSI sequence of 256 parameter bytes or more, intermediates and
//            a final byte;
//   3 mod 4: the same as SS3.
// What must hold: the keys that come out are exactly those of the whole keys,
// in order, however the burst is split; the decoder never holds more than the
// longest key sequence.
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/input/key_decoder.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_input.h"

namespace vok {

namespace {

// Whole keys, each complete on its own.
const std::vector<std::string> kKeys = {
    "a",       "Z",       "7",         "\r",     "\t",     " ",          "\x7f",      "\b",
    "\x03",    "\xC3\xA9", "\xE2\x96\x91", "\x1b[A", "\x1bOB", "\x1b[3~",   "\x1b[1;5C", "\x1b[[A",
    "\x1b" "d", "\x1bx",   "\x1b\x1b[A", "\x1b[Z", "\x1bOP", "\x1b[15;2~", "\x1b[200~",  "\x1b[I",
};

constexpr std::size_t kMostGenerated = 2u << 20;
constexpr int kDeepest = 4;
constexpr std::size_t kLongestHeld = 256;

std::string keys_of(const std::string& key) {
  KeyDecoder d;
  std::string keys = d.feed(key);
  require(!d.wait_left(), "a whole key of the list left bytes pending");
  return keys;
}

std::size_t length(FuzzInput& in) {
  const std::size_t base = (static_cast<std::size_t>(in.byte()) << 8) | in.byte();
  return base * (1 + in.byte() % 16);
}

// `n` body bytes from the input, never BEL or Escape, which would end it,
// nor CAN or SUB, which would cancel it.
std::string body(FuzzInput& in, std::size_t n) {
  std::string b = in.bytes(64);
  if (b.empty()) b.assign(1, 'x');
  for (char& c : b)
    if (c == '\a' || c == '\x1b' || c == '\x18' || c == '\x1a') c = ';';
  std::string out;
  out.reserve(n);
  while (out.size() < n) out += b.substr(0, n - out.size());
  return out;
}

std::string long_sequence(FuzzInput& in, bool ss3) {
  std::string s = ss3 ? "\x1bO" : "\x1b[";
  const std::size_t n = 256 + length(in);
  const std::string digits = ss3 ? "0123456789;" : "0123456789:;<=>?";
  for (std::size_t i = 0; i < n; ++i) s += digits[(i * 7 + in.byte()) % digits.size()];
  if (!ss3) {
    const std::size_t intermediates = in.byte() % 3;
    for (std::size_t i = 0; i < intermediates; ++i) s += static_cast<char>(0x20 + in.byte() % 5);
  }
  s += static_cast<char>(0x40 + in.byte() % 0x3F);
  return s;
}

std::string control_string(FuzzInput& in, int depth) {
  static const char kOpeners[] = {']', 'P', '_', '^', 'X'};
  std::string s(1, '\x1b');
  s += kOpeners[in.byte() % 5];
  s += body(in, 1 + length(in));
  switch (in.byte() % 4) {
    case 0: return s + "\a";
    case 1: return s + "\x1b\\";
    case 2: return depth < kDeepest ? s + control_string(in, depth + 1) : s + "\a";
    default: return s + long_sequence(in, in.byte() % 2 == 1);
  }
}

}  // namespace

void check_key_strings(std::span<const std::uint8_t> data) {
  FuzzInput in(data);
  std::string burst;
  std::string expected;
  while (!in.empty() && burst.size() < kMostGenerated) {
    const std::uint8_t kind = in.byte();
    if (kind % 4 == 0) {
      const std::string& key = kKeys[in.byte() % kKeys.size()];
      burst += key;
      expected += keys_of(key);
    } else if (kind % 4 == 1) {
      burst += control_string(in, 1);
    } else {
      burst += long_sequence(in, kind % 4 == 3);
    }
  }

  // In pieces of sizes from the input's own bytes, the same ones over again.
  KeyDecoder split;
  std::string keys;
  std::size_t at = 0;
  for (std::size_t i = 0; at < burst.size(); ++i) {
    const std::uint8_t b = data.empty() ? 1 : data[i % data.size()];
    const std::size_t piece = b < 0x40 ? 1 + b : b < 0xF0 ? 64u * b : 65536u * (b - 0xEF);
    keys += split.feed(std::string_view(burst).substr(at, piece));
    at += piece;
    require(split.held() <= kLongestHeld, "more bytes held than the longest key sequence");
  }
  if (keys != expected) fail("in pieces the keys differ from the whole keys typed");
  require(split.flush().empty(), "a burst of whole keys and strings left a key to settle");

  KeyDecoder whole;
  if (whole.feed(burst) != expected) fail("in one read the keys differ from the whole keys typed");
  require(whole.held() <= kLongestHeld, "more bytes held than the longest key sequence");
}

}  // namespace vok
