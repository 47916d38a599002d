// Input: a series of steps. A byte below 0x80 feeds the next (byte) bytes as
// one piece; a byte from 0x80 lets time pass: its low six bits in ms, or, with
// 0x40 set, nearly the longest wait an unsigned can tell.
#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "console/cp437.h"
#include "terminal/charset/encoding.h"
#include "terminal/input/key_decoder.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_input.h"

namespace vok {

namespace {

// The scan codes of the PC keys a terminal can send, from the keyboard's own
// layout rather than the decoder's table.
const std::set<std::uint8_t> kScanCodes = [] {
  std::set<std::uint8_t> s = {3, 15};  // Ctrl-@, Shift+Tab
  auto add = [&s](int first, int last) {
    for (int c = first; c <= last; ++c) s.insert(static_cast<std::uint8_t>(c));
  };
  add(16, 25);    // Alt with Q to P
  add(30, 38);    // Alt with A to L
  add(44, 50);    // Alt with Z to M
  add(59, 68);    // F1 to F10
  add(71, 73);    // Home, Up, PgUp
  s.insert(75);   // Left
  s.insert(77);   // Right
  add(79, 83);    // End, Down, PgDn, Insert, Delete
  add(120, 131);  // Alt with 1 to 0, - and =
  add(133, 134);  // F11, F12
  return s;
}();

constexpr unsigned kLongestWait = std::max(KeyDecoder::kEscapeWaitMs, KeyDecoder::kCharacterWaitMs);

bool contains(const std::string& input, std::string_view what) { return input.find(what) != std::string::npos; }

// An ordinary key byte must come from something typed: the byte itself (ASCII
// and the control codes), either Backspace code, or the UTF-8 form of its glyph.
bool typed(std::uint8_t b, const std::string& input) {
  if (b == 0) return false;
  if (contains(input, cp437::glyph_utf8(b))) return true;
  if (b < 0x20 && contains(input, std::string(1, static_cast<char>(b)))) return true;
  return b == 8 && contains(input, "\x7f");
}

std::string shown(std::string_view bytes) {
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kHex[b >> 4];
    out += kHex[b & 15];
    out += ' ';
  }
  return out;
}

void require_keys(const std::string& keys, const std::string& input) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(keys[i]);
    if (b == 0) {
      if (i + 1 == keys.size()) fail("a 0 without its scan code in " + shown(keys));
      if (kScanCodes.count(static_cast<std::uint8_t>(keys[++i])) == 0)
        fail("an unknown scan code in " + shown(keys) + "from " + shown(input));
    } else if (!typed(b, input)) {
      fail("key byte " + shown(keys.substr(i, 1)) + "was never typed in " + shown(input));
    }
  }
}

std::string fed_in_one(const std::string& bytes, const std::vector<EntryKey>& entry_keys,
                       const Encoding& encoding = utf8_encoding()) {
  KeyDecoder d(entry_keys, encoding);
  std::string keys = d.feed(bytes);
  return keys + d.flush();
}

std::string fed_bytewise(const std::string& bytes, const std::vector<EntryKey>& entry_keys,
                         const Encoding& encoding = utf8_encoding()) {
  KeyDecoder d(entry_keys, encoding);
  std::string keys;
  for (const char c : bytes) keys += d.feed(std::string_view(&c, 1));
  return keys + d.flush();
}

// Key sequences of a terminal's entry: some the built-in forms know, some
// they do not, one the start of another.
const std::vector<EntryKey> kEntryKeys = {
    {"\x1b\t", 15}, {"\x1b[M", 59}, {"\x1b[Ma", 60}, {"\x1bOA", 72}, {"\x1b" "B", 80}, {"\x1b[[E", 63}, {"\x1b", 83}};

// The encodings besides UTF-8: one byte a character, and EUC-JP, whose
// characters of two and three bytes can come apart.
const std::vector<std::unique_ptr<Encoding>>& other_encodings() {
  static const std::vector<std::unique_ptr<Encoding>> encodings = [] {
    std::vector<std::unique_ptr<Encoding>> e;
    e.push_back(make_cp437_encoding());
    e.push_back(make_codeset_encoding("ISO-8859-1", {}));
    e.push_back(make_codeset_encoding("EUC-JP", {}));
    return e;
  }();
  return encodings;
}

void check_with(std::span<const std::uint8_t> data, const std::vector<EntryKey>& entry_keys) {
  FuzzInput in(data);
  KeyDecoder timed(entry_keys);  // the pieces with the pauses between them
  KeyDecoder split(entry_keys);  // the same pieces with no time between
  std::string input;
  std::string split_keys;
  unsigned quiet = 0;  // ms since the last byte reached the timed decoder
  while (!in.empty()) {
    const std::uint8_t step = in.byte();
    if (step < 0x80) {
      const std::string piece = in.bytes(step);
      input += piece;
      if (!piece.empty()) quiet = 0;
      require_keys(timed.feed(piece), input);
      split_keys += split.feed(piece);
    } else {
      const unsigned ms = (step & 0x40) != 0 ? UINT_MAX - (step & 0x3F) : step & 0x3F;
      require_keys(timed.elapsed(ms), input);
      quiet = ms >= kLongestWait ? kLongestWait : std::min(quiet + ms, kLongestWait);
    }
    // Each wait ends at its time: the Escape wait, or the character wait for
    // a character's first bytes, whichever the pending bytes are waiting for.
    const std::optional<unsigned> left = timed.wait_left();
    if (quiet >= kLongestWait) require(!left, "bytes still pending after the longest wait");
    if (left)
      require((quiet < KeyDecoder::kEscapeWaitMs && *left == KeyDecoder::kEscapeWaitMs - quiet) ||
                  *left == KeyDecoder::kCharacterWaitMs - quiet,
              "the wait left is not a wait less the quiet");
  }
  require_keys(timed.flush(), input);
  require(!timed.wait_left(), "bytes still pending after a flush");

  split_keys += split.flush();
  require(!split.wait_left(), "bytes still pending after a flush");
  require_keys(split_keys, input);
  const std::string whole = fed_in_one(input, entry_keys);
  if (split_keys != whole) fail("in pieces " + shown(split_keys) + "but in one " + shown(whole) + "from " + shown(input));
  const std::string bytewise = fed_bytewise(input, entry_keys);
  if (bytewise != whole) fail("byte by byte " + shown(bytewise) + "but in one " + shown(whole) + "from " + shown(input));

  for (const auto& encoding : other_encodings()) {
    const std::string one = fed_in_one(input, entry_keys, *encoding);
    const std::string each = fed_bytewise(input, entry_keys, *encoding);
    if (each != one) fail("in another encoding, byte by byte " + shown(each) + "but in one " + shown(one));
  }
}

}  // namespace

// The decoder with the built-in forms alone, and with an entry's keys too.
void check_key_decoder(std::span<const std::uint8_t> data) {
  check_with(data, {});
  check_with(data, kEntryKeys);
}

}  // namespace vok
