// Turns the bytes a terminal sends for keys into the bytes a DOS program reads
// from its keyboard: a character as its code page 437 code (read in the
// terminal's encoding), an extended key as 0 and its scan code. A pure
// function of the bytes and of the time that passes between them: nothing
// here reads or looks at a clock.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/charset/encoding.h"
#include "terminal/tty/capabilities.h"

namespace vok {

// How the bytes at the front of the input read, as tmux's decoder answers.
enum class Match {
  Complete,  // a whole key, possibly one that gives no key bytes
  Partial,   // the start of a key: more bytes, or the wait, will tell
  Invalid,   // not a key the keyboard knows: dropped
};

// What the bytes after a match still belong to, to be dropped as they come
// without being kept: a terminal's reply or a run of garbage can be any length.
enum class Skip {
  Nothing,
  // The rest of a control sequence too long to be a key: its parameter and
  // intermediate bytes and the controls among them, then its final byte (or
  // CAN or SUB, which cancel it).
  SequenceTail,
  // The body of a control string (OSC, DCS, APC, PM, SOS): everything up to
  // BEL, which ends it, CAN or SUB, which cancel it, or Escape, which ends it
  // and starts what follows (ST is Escape and a backslash, no key either).
  StringBody,
};

struct KeyMatch {
  Match match;
  std::size_t length = 0;  // bytes taken from the front (Complete, Invalid)
  std::string keys;        // the DOS key bytes (Complete)
  Skip skip = Skip::Nothing;  // what the bytes after these belong to
};

// Reads the key at the front of `bytes`, which must not be empty; the
// sequences of `entry_keys` (a terminal's own) before the built-in forms.
KeyMatch match_key(std::string_view bytes, std::span<const EntryKey> entry_keys = {},
                   const Encoding& encoding = utf8_encoding());

class KeyDecoder {
 public:
  // Escape starts every sequence, so a lone Escape is only known once nothing
  // follows it for this long. Terminals send a sequence in one write, so a
  // short wait does; 25 ms leaves room for a slow remote link.
  static constexpr unsigned kEscapeWaitMs = 25;
  // The bytes of one character come in one write too, but a slow link (SSH
  // over a poor network) can part them by far more. A lead byte alone is no
  // key, so waiting long for the rest keeps the character and costs nothing.
  static constexpr unsigned kCharacterWaitMs = 1000;

  // `entry_keys`: the key sequences of the terminal's entry, read beside the
  // forms of xterm, VTE, tmux, screen, PuTTY and the Linux console. Only
  // those led by Escape: any other byte is a key of its own. `encoding` is
  // what characters are typed in; it must outlive the decoder.
  explicit KeyDecoder(std::vector<EntryKey> entry_keys = {}, const Encoding& encoding = utf8_encoding());

  // Takes bytes from the terminal; returns the key bytes now complete.
  std::string feed(std::string_view bytes);
  // Tells that `ms` milliseconds passed with no byte; returns the key bytes
  // that the wait completes (a lone Escape). The wait is the Escape wait, or
  // the character wait while the pending bytes are a character's start.
  std::string elapsed(unsigned ms);
  // Milliseconds of quiet until the pending bytes settle; none if nothing is
  // pending.
  std::optional<unsigned> wait_left() const;
  // Settles the pending bytes as the wait would (the input has ended).
  std::string flush();
  // Bytes held for a key not yet complete: never more than the longest key
  // sequence, whatever was fed.
  std::size_t held() const { return pending_.size(); }

 private:
  // The keys at the front of the pending bytes, up to one that may go on.
  std::string take_complete();
  // Drops what belongs to the sequence or string being skipped from `at` on;
  // returns where the bytes after it begin.
  std::size_t skip_from(std::size_t at);
  // How long the pending bytes are waited for.
  unsigned wait_ms() const;

  std::vector<EntryKey> entry_keys_;
  const Encoding* encoding_;
  std::string pending_;
  unsigned waited_ = 0;
  // A control string or an overlong sequence being dropped. It lasts while
  // bytes come in one burst: once the Escape wait passes with nothing more,
  // what follows is typing again.
  Skip skipping_ = Skip::Nothing;
};

}  // namespace vok
