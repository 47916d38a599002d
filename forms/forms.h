// The personal-details form and the step tables of the six position forms.
#pragma once

#include <cstddef>
#include <span>

#include "answers/answers.h"
#include "console/console.h"
#include "forms/engine.h"

namespace vok {

// The tick boxes of the choice of positions: column 25, from row 10 on, two
// rows apart.
inline constexpr int kChoiceColumn = 25;
inline constexpr int kChoiceFirstRow = 10;
constexpr int choice_row(std::size_t i) { return kChoiceFirstRow + 2 * static_cast<int>(i); }

// The personal details, then the choice of `positions`, one tick row each.
void MainApp(Console& con, Answers& answers, std::span<const Flag> positions);

// What each position form asks, step by step, on its screen image.
extern const std::span<const engine::Step> kCoderForm;
extern const std::span<const engine::Step> kMusicianForm;
extern const std::span<const engine::Step> kAnsiForm;
extern const std::span<const engine::Step> kVgaForm;
extern const std::span<const engine::Step> kDistroForm;
extern const std::span<const engine::Step> kTxtForm;

}  // namespace vok
