#include "terminal/output/cursor_moves.h"

#include <optional>

#include "console/screen.h"

namespace vok {

namespace {

std::string csi(int n, char final) { return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final; }

const std::string& shorter(const std::string& a, const std::string& b) { return b.size() < a.size() ? b : a; }

// Along the row, from column `from` (0: not known) to column `to`; none when
// the terminal has no move that does it.
std::optional<std::string> horizontal(int from, int to, const Moves& moves) {
  if (from == to) return std::string();
  if (to == 1 && moves.cr) return "\r";
  std::optional<std::string> best;
  auto consider = [&](std::string move) {
    if (!best || move.size() < best->size()) best = std::move(move);
  };
  if (moves.column) consider(csi(to, 'G'));
  if (from == 0) return best;
  if (to == from - 1 && moves.bs) return "\b";
  if (moves.relative) consider(to > from ? csi(to - from, 'C') : csi(from - to, 'D'));
  return best;
}

}  // namespace

std::string absolute_move(Place to, const Moves& moves) {
  if (!moves.addresses.empty()) return moves.addresses[static_cast<std::size_t>((to.y - 1) * kColumns + to.x - 1)];
  if (to.x == 1 && to.y == 1) return "\x1b[H";
  if (to.x == 1) return "\x1b[" + std::to_string(to.y) + 'H';
  return "\x1b[" + std::to_string(to.y) + ';' + std::to_string(to.x) + 'H';
}

std::string cheapest_move(Place from, Place to, const Moves& moves) {
  if (from == to) return {};
  std::string best = absolute_move(to, moves);
  const std::optional<std::string> along = horizontal(from.x, to.x, moves);
  if (!along) return best;
  if (from.y == to.y) return shorter(best, *along);
  // Line feed would do for down, but output processing may turn it into CR LF.
  // RI and NEL scroll only at the screen's edge, which they never cross here.
  auto consider = [&](const std::string& vertical, const std::string& then) {
    if (vertical.size() + then.size() < best.size()) best = vertical + then;
  };
  if (moves.relative) consider(to.y > from.y ? csi(to.y - from.y, 'B') : csi(from.y - to.y, 'A'), *along);
  if (moves.row) consider(csi(to.y, 'd'), *along);
  if (moves.reverse_index && to.y == from.y - 1) consider("\x1bM", *along);
  if (moves.next_line && to.y == from.y + 1)
    if (const std::optional<std::string> from_start = horizontal(1, to.x, moves)) consider("\x1b" "E", *from_start);
  return best;
}

}  // namespace vok
