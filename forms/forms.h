// The personal-details form and the six position forms. Each position form
// runs until the applicant confirms it, then returns 1.
#pragma once

#include "answers.h"
#include "console.h"

void MainApp(Console& con, Answers& answers);

int CoderApp(Console& con, Answers& answers);
int MusoApp(Console& con, Answers& answers);
int AnsiApp(Console& con, Answers& answers);
int VgaApp(Console& con, Answers& answers);
int DistroApp(Console& con, Answers& answers);
int TxtApp(Console& con, Answers& answers);
