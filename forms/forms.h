// The personal-details form and the choice of positions.
#pragma once

#include <span>

#include "answers/answers.h"
#include "console/console.h"
#include "console/screen.h"

namespace vok {

// The personal details on `image`, then the choice of `positions`, one tick
// row each at screens::choice_row.
void MainApp(Console& con, Answers& answers, const ScreenImage& image, std::span<const Flag> positions);

}  // namespace vok
