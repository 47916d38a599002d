// The personal-details form and the step tables of the six position forms.
#pragma once

#include <span>

#include "answers.h"
#include "console.h"
#include "engine.h"

// The personal details, then the choice of `positions`, one tick row each
// from row 10 on, two rows apart.
void MainApp(Console& con, Answers& answers, std::span<const Flag> positions);

// What each position form asks, step by step, on its screen image.
extern const std::span<const engine::Step> kCoderForm;
extern const std::span<const engine::Step> kMusicianForm;
extern const std::span<const engine::Step> kAnsiForm;
extern const std::span<const engine::Step> kVgaForm;
extern const std::span<const engine::Step> kDistroForm;
extern const std::span<const engine::Step> kTxtForm;
