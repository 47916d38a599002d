#include "terminal/cursor_moves.h"

namespace vok {

namespace {

std::string csi(int n, char final) { return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final; }

const std::string& shorter(const std::string& a, const std::string& b) { return b.size() < a.size() ? b : a; }

// Along the row, from column `from` (0: not known) to column `to`.
std::string horizontal(int from, int to) {
  if (from == to) return {};
  if (to == 1) return "\r";
  const std::string cha = csi(to, 'G');
  if (from == 0) return cha;
  if (to == from - 1) return "\b";
  return shorter(cha, to > from ? csi(to - from, 'C') : csi(from - to, 'D'));
}

}  // namespace

std::string absolute_move(Place to) {
  if (to.x == 1 && to.y == 1) return "\x1b[H";
  if (to.x == 1) return "\x1b[" + std::to_string(to.y) + 'H';
  return "\x1b[" + std::to_string(to.y) + ';' + std::to_string(to.x) + 'H';
}

std::string cheapest_move(Place from, Place to) {
  if (from == to) return {};
  std::string best = absolute_move(to);
  if (from.y == to.y) return shorter(best, horizontal(from.x, to.x));
  // Line feed would do for down, but output processing may turn it into CR LF.
  const std::string vertical = to.y > from.y ? csi(to.y - from.y, 'B') : csi(from.y - to.y, 'A');
  return shorter(best, vertical + horizontal(from.x, to.x));
}

}  // namespace vok
