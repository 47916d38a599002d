// The positions an applicant can apply for, one row each. The order of the
// rows is the order of the choice on the details screen, of the forms and of
// the file's sections; everything that goes through the positions walks this
// table.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "answers/answers.h"
#include "console/console.h"
#include "console/screen.h"
#include "forms/engine.h"
#include "writers/layout.h"

namespace vok {

struct Position {
  Flag flag;              // ticked in the choice of positions
  std::string_view name;  // the section's short name, as messages give it
  const std::span<const engine::Step>& form;
  const ScreenImage& image;
  const std::span<const Item>& layout;  // the section, written when `flag` is 1
};

extern const std::span<const Position> kPositions;

// The position flags in the table's order, for the choice of positions.
extern const std::span<const Flag> kPositionFlags;

// The row of a position flag; std::logic_error for any other flag.
const Position& position(Flag flag);

// The table's sections as the reader reads them, in the table's order.
std::span<const Section> position_sections();

// Runs the position's form until the applicant confirms it; returns 1.
int run_position_form(Console& con, Answers& answers, const Position& p);

// Appends the position's section to `out`.
void write_section(std::string& out, const Answers& answers, const Position& p);

// The whole application file: the header, then the section of every position
// ticked, in the table's order.
std::string application_file(const Answers& answers);

// The forms and section writers by the names the program has always had.
int CoderApp(Console& con, Answers& answers);
int MusoApp(Console& con, Answers& answers);
int AnsiApp(Console& con, Answers& answers);
int VgaApp(Console& con, Answers& answers);
int DistroApp(Console& con, Answers& answers);
int TxtApp(Console& con, Answers& answers);

void CodWrt(std::string& out, const Answers& answers);
void MusWrt(std::string& out, const Answers& answers);
void AnsWrt(std::string& out, const Answers& answers);
void VgaWrt(std::string& out, const Answers& answers);
void DistWrt(std::string& out, const Answers& answers);
void TxtWrt(std::string& out, const Answers& answers);

}  // namespace vok
