#include "terminal/input/key_decoder.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "console/cp437.h"
#include "terminal/input/key_table.h"

namespace vok {

// Key sequences follow ECMA-48's shape: CSI (Escape '[') with parameter bytes
// (0x30-0x3F), intermediate bytes (0x20-0x2F) and one final byte (0x40-0x7E),
// or SS3 (Escape 'O') and one final byte. Each is first rewritten to one
// canonical form, so that the variants different terminals send for a key
// (Escape O A, Escape [ A, Escape [ 1 ; 5 A) meet in one line of the key
// table. A sequence the table does not know (a terminal's reply, a private
// form) is dropped whole, up to its final byte. The control strings (OSC,
// DCS, APC, PM, SOS), which only a terminal's replies send, are no key either:
// they are dropped whole, as the VT500 parser state machine
// (vt100.net/emu/dec_ansi_parser) ignores their bodies. As in that machine, a
// control character inside a sequence is executed apart from it and does not
// end it, CAN and SUB cancel a sequence or string, and Escape starts anew.

namespace {

constexpr char kEscape = '\x1b';
// No key sequence is longer; a longer run is garbage, dropped to its final
// byte however long it is, without being kept.
constexpr std::size_t kLongestSequence = 256;
// What follows Escape to open a control string: OSC, DCS, APC, PM and SOS.
constexpr std::string_view kStringOpeners = "]P_^X";
constexpr char kBell = '\a';
// CAN and SUB: what follows them is typing again.
constexpr char kCancel = '\x18';
constexpr char kSubstitute = '\x1a';
constexpr char kDelete = '\x7f';
// What ends a control string's body: BEL and Escape end it, CAN and SUB cancel it.
constexpr char kStringEnds[] = {kBell, kEscape, kCancel, kSubstitute};

KeyMatch complete(std::size_t length, std::string keys) { return {Match::Complete, length, std::move(keys)}; }
KeyMatch invalid(std::size_t length) { return {Match::Invalid, length, {}}; }
KeyMatch partial() { return {Match::Partial, 0, {}}; }
// Dropped, and what follows belongs to the same sequence or string.
KeyMatch dropped_with(std::size_t length, Skip rest) { return {Match::Invalid, length, {}, rest}; }

std::string extended(std::uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }

bool is_parameter(char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool is_final(char c) { return c >= 0x40 && c <= 0x7E; }
// A parameter string that opens with '<', '=', '>' or '?' is private: the
// replies to DECRQM, DA and the like, never a key.
bool is_private_marker(char c) { return c >= 0x3C && c <= 0x3F; }
bool cancels(char c) { return c == kCancel || c == kSubstitute; }
// What a terminal's parser executes or ignores inside a sequence, leaving the
// sequence to go on: the C0 controls but Escape, CAN and SUB, and DEL. Typed
// text never lands inside a sequence, since a terminal sends each key's bytes
// together, so these are no keys: a stray BEL is not stored in a field, nor a
// stray CR taken for Enter.
bool is_executed(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b < 0x20 && c != kEscape && !cancels(c)) || c == kDelete;
}

// rxvt sends Shift and Ctrl with the cursor keys as lower-case finals.
char unshifted(char c) { return c >= 'a' && c <= 'd' ? static_cast<char>(c - 'a' + 'A') : c; }

KeyMatch lookup(const std::string& canonical, std::size_t length) {
  const auto scan = scan_code_of_sequence(canonical);
  return scan ? complete(length, extended(*scan)) : invalid(length);
}

KeyMatch ascii(unsigned char b) {
  // Terminals differ in what Backspace sends; DOS programs see 8 for both.
  if (b == 0x7F || b == 0x08) return complete(1, "\b");
  // Ctrl-@ (Ctrl-Space) sends 0, which DOS reports as an extended key.
  if (b == 0) return complete(1, extended(3));
  return complete(1, std::string(1, static_cast<char>(b)));
}

KeyMatch character(std::string_view s, const Encoding& encoding) {
  const auto lead = static_cast<unsigned char>(s[0]);
  if (lead < 0x80) return ascii(lead);
  const TypedCharacter c = encoding.read_character(s);
  if (c.length == 0) return partial();
  return c.ch ? complete(c.length, std::string(1, static_cast<char>(*c.ch))) : invalid(c.length);
}

// rxvt ends its Shift-modified editing keys with '$' (Escape [ 2 $ for
// Shift+Insert), which ECMA-48 counts as an intermediate byte: '$' is rxvt's
// end only after the bare number of such a key. Elsewhere it is the
// intermediate of DECRQM and its replies (Escape [ ? 1 $ p), dropped whole.
bool ends_rxvt_key(std::string_view parameters) {
  if (parameters.empty() || parameters.find_first_not_of("0123456789") != std::string_view::npos) return false;
  return scan_code_of_sequence(std::string("[").append(parameters).append("~")).has_value();
}

KeyMatch csi_key(const std::string& parameters, const std::string& intermediates, char final, std::size_t length) {
  std::string canonical = "[";
  if (final == '~' || final == '^' || final == '@') {
    // VT220 style: the key is the first parameter; the rest are modifiers
    // (xterm ";5", rxvt's '^' '@' finals), which DOS keys do not have here.
    canonical += parameters.substr(0, parameters.find(';'));
    canonical += intermediates;
    canonical += '~';
  } else {
    // Cursor style: parameters are only "1" and modifiers.
    canonical += intermediates;
    canonical += parameters.empty() ? unshifted(final) : final;
  }
  return lookup(canonical, length);
}

KeyMatch csi(std::string_view s) {
  if (s.size() < 3) return partial();
  if (s[2] == '[') {  // the Linux console's F1-F5: Escape [ [ A to E
    if (s.size() < 4) return partial();
    if (!is_final(s[3])) return invalid(3);
    return lookup(std::string("[[") + s[3], 4);
  }
  std::string parameters;
  std::string intermediates;
  bool malformed = false;  // a parameter byte after an intermediate
  for (std::size_t i = 2; i < s.size(); ++i) {
    if (i >= kLongestSequence) return dropped_with(i, Skip::SequenceTail);
    const char c = s[i];
    if (cancels(c)) return invalid(i + 1);
    if (is_executed(c)) continue;
    if (is_parameter(c)) {
      malformed = malformed || !intermediates.empty();
      parameters += c;
    } else if (is_intermediate(c)) {
      if (c == '$' && intermediates.empty() && ends_rxvt_key(parameters))
        return lookup(std::string("[").append(parameters).append("~"), i + 1);
      intermediates += c;
    } else if (is_final(c)) {
      if (malformed || (!parameters.empty() && is_private_marker(parameters[0]))) return invalid(i + 1);
      return csi_key(parameters, intermediates, c, i + 1);
    } else {
      return invalid(i);  // Escape, or a byte beyond ASCII: the sequence was cut short
    }
  }
  return partial();
}

KeyMatch ss3(std::string_view s) {
  // Old xterms put a modifier between: Escape O 5 A.
  std::size_t i = 2;
  while (i < s.size() && i < kLongestSequence && (s[i] == ';' || (s[i] >= '0' && s[i] <= '9'))) ++i;
  if (i >= kLongestSequence) return dropped_with(i, Skip::SequenceTail);
  if (i >= s.size()) return partial();
  if (!is_final(s[i])) return invalid(i);
  // SS3 is what the cursor-style keys send in application mode; they mean the
  // same as their CSI forms.
  const char final = unshifted(s[i]);
  if (std::string_view("ABCDHFPQRS").find(final) == std::string_view::npos) return invalid(i + 1);
  return lookup(std::string("[") + final, i + 1);
}

// The longest sequence of the terminal's entry at the front of `s`.
const EntryKey* longest_entry_key(std::string_view s, std::span<const EntryKey> keys) {
  const EntryKey* found = nullptr;
  for (const EntryKey& k : keys)
    if (s.starts_with(k.sequence) && (found == nullptr || k.sequence.size() > found->sequence.size())) found = &k;
  return found;
}

// A sequence of the terminal's entry at the front of `s`, or partial while
// `s` may still grow into a longer one.
std::optional<KeyMatch> entry_key(std::string_view s, std::span<const EntryKey> keys) {
  for (const EntryKey& k : keys)
    if (k.sequence.size() > s.size() && k.sequence.starts_with(s)) return partial();
  const EntryKey* found = longest_entry_key(s, keys);
  if (found == nullptr) return std::nullopt;
  return complete(found->sequence.size(), extended(found->scan));
}

KeyMatch after_escape(std::string_view s, std::span<const EntryKey> keys, const Encoding& encoding) {
  if (const auto own = entry_key(s, keys)) return *own;
  if (s.size() < 2) return partial();
  const char c = s[1];
  if (c == '[') return csi(s);
  if (c == 'O') return ss3(s);
  if (kStringOpeners.find(c) != std::string_view::npos) {
    // Alone, Escape P and Escape X are Alt+Shift+P and X (see settle); with
    // more bytes in the same burst they open a string.
    if (s.size() < 3) return partial();
    return dropped_with(2, Skip::StringBody);
  }
  if (c == kEscape) {
    // Escape before a sequence is Alt with that key (PuTTY, rxvt); otherwise
    // the first Escape was pressed on its own.
    if (s.size() < 3) return partial();
    if (s[2] != '[' && s[2] != 'O') return complete(1, "\x1b");
    KeyMatch inner = after_escape(s.substr(1), keys, encoding);
    if (inner.match != Match::Partial) ++inner.length;
    return inner;
  }
  if (static_cast<unsigned char>(c) >= 0x80) {  // Alt with a non-ASCII character
    const KeyMatch inner = character(s.substr(1), encoding);
    return inner.match == Match::Partial ? inner : invalid(1 + inner.length);
  }
  // Alt+key sends Escape and the key; DOS gives 0 and the key's scan code.
  const auto scan = alt_scan_code(static_cast<unsigned char>(c));
  return scan ? complete(2, extended(*scan)) : invalid(2);
}

// What pending bytes mean once the wait has passed with nothing after them.
std::string settle(std::string_view pending) {
  if (pending == "\x1b") return "\x1b";
  if (pending.size() >= 2 && pending[0] == kEscape && pending[1] == kEscape)
    return std::string(1, kEscape).append(settle(pending.substr(1)));
  // Escape O, P and X open SS3, DCS and SOS, but are also Alt+Shift+O, P
  // and X: when nothing follows, they were those.
  if (pending.size() == 2 && pending[0] == kEscape) {
    const auto scan = alt_scan_code(static_cast<unsigned char>(pending[1]));
    return scan ? extended(*scan) : std::string{};
  }
  return {};  // the start of a sequence or a character, cut short
}

}  // namespace

KeyMatch match_key(std::string_view bytes, std::span<const EntryKey> entry_keys, const Encoding& encoding) {
  return bytes[0] == kEscape ? after_escape(bytes, entry_keys, encoding) : character(bytes, encoding);
}

KeyDecoder::KeyDecoder(std::vector<EntryKey> entry_keys, const Encoding& encoding) : encoding_(&encoding) {
  for (EntryKey& k : entry_keys)
    if (k.sequence.size() >= 2 && k.sequence[0] == kEscape) entry_keys_.push_back(std::move(k));
}

std::string KeyDecoder::feed(std::string_view bytes) {
  if (bytes.empty()) return {};
  pending_ += bytes;
  waited_ = 0;
  return take_complete();
}

std::string KeyDecoder::take_complete() {
  std::string keys;
  std::size_t at = 0;  // the bytes before are decoded: erased once, at the end
  while (at < pending_.size()) {
    if (skipping_ != Skip::Nothing) {
      at = skip_from(at);
      continue;
    }
    KeyMatch m = match_key(std::string_view(pending_).substr(at), entry_keys_, *encoding_);
    if (m.match == Match::Partial) break;
    keys += m.keys;
    at += m.length;
    skipping_ = m.skip;
  }
  pending_.erase(0, at);
  return keys;
}

std::size_t KeyDecoder::skip_from(std::size_t at) {
  const std::size_t end = pending_.size();
  if (skipping_ == Skip::StringBody) {
    const std::size_t stop = pending_.find_first_of(std::string_view(kStringEnds, std::size(kStringEnds)), at);
    if (stop == std::string::npos) return end;
    skipping_ = Skip::Nothing;
    return pending_[stop] == kEscape ? stop : stop + 1;
  }
  while (at < end && (is_parameter(pending_[at]) || is_intermediate(pending_[at]) || is_executed(pending_[at]))) ++at;
  if (at == end) return end;
  skipping_ = Skip::Nothing;
  return is_final(pending_[at]) || cancels(pending_[at]) ? at + 1 : at;
}

unsigned KeyDecoder::wait_ms() const {
  return !pending_.empty() && pending_[0] != kEscape ? kCharacterWaitMs : kEscapeWaitMs;
}

std::string KeyDecoder::elapsed(unsigned ms) {
  if (pending_.empty() && skipping_ == Skip::Nothing) return {};
  const unsigned wait = wait_ms();
  waited_ = ms >= wait ? wait : std::min(waited_ + ms, wait);
  return waited_ >= wait ? flush() : std::string{};
}

std::optional<unsigned> KeyDecoder::wait_left() const {
  if (pending_.empty() && skipping_ == Skip::Nothing) return std::nullopt;
  return wait_ms() - waited_;
}

std::string KeyDecoder::flush() {
  std::string keys;
  // A whole sequence of the entry that waited only for a longer one is its key.
  while (const EntryKey* k = longest_entry_key(pending_, entry_keys_)) {
    keys += extended(k->scan);
    pending_.erase(0, k->sequence.size());
    keys += take_complete();
  }
  keys += settle(pending_);
  pending_.clear();
  waited_ = 0;
  skipping_ = Skip::Nothing;
  return keys;
}

}  // namespace vok
