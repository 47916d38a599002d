// The positions an applicant can apply for, one row each of the table in
// positions.cpp. The order of the rows is the order of the choice on the
// details screen, of the forms and of the file's sections; everything that
// goes through the positions walks this table, and the answers' fields, the
// details screen's choice and the list of screen images are derived from it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "answers/answers.h"
#include "console/console.h"
#include "console/screen.h"
#include "positions/position.h"
#include "writers/layout.h"

namespace vok {

extern const std::span<const Position> kPositions;

// The position flags in the table's order, for the choice of positions.
extern const std::span<const Flag> kPositionFlags;

// Every field of an application: the position flags, then each form's tick
// boxes; the personal details, then each form's text fields.
extern const AnswerPlan kAnswerPlan;

// The details screen, with the table's choice of positions lettered in.
extern const ScreenImage MAINDATA;

// Every screen image the program shows, by the names the program has always
// given them: the intro, the details screen, then each position's form.
struct NamedImage {
  std::string_view name;
  const ScreenImage* image;
};
extern const std::span<const NamedImage> kScreenImages;

// The table's sections as the reader reads them, in the table's order.
std::span<const Section> position_sections();

// Runs the position's form until the applicant confirms it; returns 1.
int run_position_form(Console& con, Answers& answers, const Position& p);

// Appends the position's section to `out`.
void write_section(std::string& out, const Answers& answers, const Position& p);

// The whole application file: the header, then the section of every position
// ticked, in the table's order.
std::string application_file(const Answers& answers);

}  // namespace vok
