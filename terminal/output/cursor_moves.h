// The shortest bytes that move a terminal's cursor, as ncurses chooses them.
#pragma once

#include <string>
#include <vector>

namespace vok {

// A cursor place, column and row from 1; a column of 0 is not known (after a
// glyph in the last column the cursor may wait there or have moved on).
struct Place {
  int x = 0;
  int y = 0;
  friend bool operator==(const Place&, const Place&) = default;
};

// The moves a terminal's entry has as ECMA-48 spells them (what every
// terminal of today has, and what output that is no terminal gets).
struct Moves {
  // The entry's own cursor addresses, row by row from (1, 1), where its
  // `cup` is not CSI row ; column H; empty: CUP.
  std::vector<std::string> addresses;
  bool column = true;           // hpa: CHA, CSI column G
  bool relative = true;         // cuu, cud, cuf, cub: CSI n A, B, C, D
  bool row = true;              // vpa: VPA, CSI row d
  bool reverse_index = true;    // ri: RI, ESC M, up a row (never used on the top row)
  bool next_line = true;        // nel: NEL, ESC E, to the start of the next row
  bool cr = true;               // cr: carriage return
  bool bs = true;               // cub1: backspace
};

// The cheapest of CUP, CHA, VPA, CR, BS, RI, NEL and the relative moves that
// `moves` has,
// from `from` (its row known) to `to`.
std::string cheapest_move(Place from, Place to, const Moves& moves = {});

// From anywhere to `to`: CUP, or the entry's own address.
std::string absolute_move(Place to, const Moves& moves = {});

}  // namespace vok
