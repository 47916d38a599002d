// The choice of positions on the details screen: one tick row a position,
// its label right-aligned before " : [ ]". The rows stand two apart while
// they fit between the heading and the frame's bottom border, one apart
// beyond that.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "screens/layer.h"

namespace vok {

namespace screens {

inline constexpr int kChoiceColumn = 25;  // the cell between the brackets
inline constexpr int kChoiceFirstRow = 10;
inline constexpr int kChoiceLastRow = 21;  // the frame's bottom border is row 22
inline constexpr std::size_t kMostChoices = kChoiceLastRow - kChoiceFirstRow + 1;

constexpr int choice_step(std::size_t n) {
  return kChoiceFirstRow + 2 * (static_cast<int>(n) - 1) <= kChoiceLastRow ? 2 : 1;
}

// The row of the `i`th of `n` positions.
constexpr int choice_row(std::size_t i, std::size_t n) {
  return kChoiceFirstRow + choice_step(n) * static_cast<int>(i);
}

// The labels of the choice, in the table's order.
struct ChoiceLabels {
  std::array<std::string_view, kMostChoices> labels{};
  std::size_t count = 0;
};

// Lettered like the screen's own texts; the colon white, the brackets grey
// round a white cell for the mark.
constexpr void paint(Canvas& canvas, int part, const ChoiceLabels& choice) {
  constexpr int colon = kChoiceColumn - 3;
  for (std::size_t i = 0; i < choice.count; ++i) {
    const int row = choice_row(i, choice.count);
    const auto cells = static_cast<int>(cp437::utf8_length(choice.labels[i]));
    paint(canvas, part, Lettering{row, colon - 1 - cells, colon - 2, choice.labels[i]});
    canvas.draw(part, colon, row, ':', kWhite);
    canvas.draw(part, kChoiceColumn - 1, row, '[', kGrey);
    canvas.draw(part, kChoiceColumn, row, kBlank, kWhite);
    canvas.draw(part, kChoiceColumn + 1, row, ']', kGrey);
  }
}

}  // namespace screens

}  // namespace vok
