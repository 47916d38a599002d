// How code page 437, the console's character set, meets the terminal's own:
// the bytes that show a cell's character, and the character a typed byte
// sequence is. The renderer and the key decoder know a character set only
// through this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/tty/capabilities.h"

namespace vok {

// What the terminal is sent to show one cell.
struct Glyph {
  std::string_view bytes;
  // Sent in the terminal's line-drawing set, between its `start` and `end`.
  bool line_drawing = false;
};

// The sequences of the terminal's line-drawing set (terminfo smacs, rmacs,
// enacs); all empty when no glyph is drawn in it.
struct LineDrawingSwitch {
  std::string start;   // into the set
  std::string end;     // back to the normal set
  std::string enable;  // makes the set ready; sent with every clear
};

// A character read from the front of typed bytes.
struct TypedCharacter {
  std::size_t length = 0;          // bytes it takes; 0: its end is still to come
  std::optional<std::uint8_t> ch;  // its code page 437 byte; none: dropped
};

class Encoding {
 public:
  virtual ~Encoding() = default;

  // What shows code page 437 byte `ch`, byte 0 as a blank. Never a control
  // byte, so that nothing typed into an answer can command the terminal.
  virtual Glyph glyph(std::uint8_t ch) const = 0;

  virtual const LineDrawingSwitch& line_drawing() const;

  // The character at the front of `typed`, whose first byte is 0x80 or above.
  // Below that every encoding here is ASCII, and the key decoder gives those
  // bytes their keyboard meanings (Enter, Backspace) itself. A character that
  // code page 437 lacks cannot be typed on the PC: it is dropped, as are
  // malformed bytes.
  virtual TypedCharacter read_character(std::string_view typed) const = 0;
};

// UTF-8: every glyph of code page 437 as its Unicode character.
std::unique_ptr<Encoding> make_utf8_encoding();
// The renderer's and the key decoder's encoding unless they are given one.
const Encoding& utf8_encoding();

// Code page 437 itself, for the terminals of the BBS world: every byte as it
// is, but for the control codes, which show as their nearest ASCII.
std::unique_ptr<Encoding> make_cp437_encoding();

// A locale's codeset other than UTF-8 (ISO-8859-1, KOI8-R, ANSI_X3.4-1968 of
// the C locale), through iconv: each glyph as the codeset's own one-byte
// character where it has one, box drawing in the terminal's line-drawing set
// (`caps` acsc, smacs, rmacs, enacs) where it has one, and the nearest ASCII
// for the rest. A codeset iconv does not know is taken as ASCII.
std::unique_ptr<Encoding> make_codeset_encoding(const std::string& codeset, const Capabilities& caps);

}  // namespace vok
