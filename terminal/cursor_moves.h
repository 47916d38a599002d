// The shortest bytes that move a terminal's cursor, as ncurses chooses them.
#pragma once

#include <string>

namespace vok {

// A cursor place, column and row from 1; a column of 0 is not known (after a
// glyph in the last column the cursor may wait there or have moved on).
struct Place {
  int x = 0;
  int y = 0;
  friend bool operator==(const Place&, const Place&) = default;
};

// The cheapest of CUP, CHA, CR, BS and the relative moves from `from` (its
// row known) to `to`.
std::string cheapest_move(Place from, Place to);

// CUP: from anywhere to `to`.
std::string absolute_move(Place to);

}  // namespace vok
