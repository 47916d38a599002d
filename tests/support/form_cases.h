// The position forms as an applicant meets them: each step's prompt, boxes
// and fields with their places, colours and capacities, and the section the
// answers must give. Written out from the forms' descriptions, apart from the
// program's own tables; a test holds them against the table of positions.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/expected_sections.h"

namespace vok {

struct BoxCase {
  int x, y;  // the cell between the brackets
  std::string flag;
};

struct LineCase {
  int x, y;  // the field's first character
  int colour;
  int capacity;
  std::string field;
};

// A tick-box run when it has boxes; a text field or a list otherwise.
struct StepCase {
  std::string prompt;
  std::vector<BoxCase> boxes;
  std::vector<LineCase> lines;
};

// How the letters of a text on an image take light grey and white. Colons
// and brackets are white in every case.
enum class Letters {
  mixed,             // both colours, letter by letter
  alternating,       // neighbouring letters always differ
  alternating_grey,  // the same, beginning with light grey
  first_word_only,   // the first word alternates, the rest is white
};

// A label, question or heading of an image, from its first cell.
struct TextCase {
  int row;
  int column;
  std::string text;
  Letters letters = Letters::mixed;
};

// The decorative title of a position form, in red from column 5 of row 3.
struct TitleCase {
  int last;
  bool three_words;  // blanks in columns 9 and 16 between the words
};

struct FormCase {
  std::string name;
  int position;  // its row in the choice of positions, 0 for the first
  std::vector<StepCase> steps;
  std::string (*section)(const Given&);
  std::string label;     // its row in the choice of positions: "CoDeR : [ ]"
  std::string image;     // its screen image, by the program's name for it
  std::vector<TextCase> texts;  // what its image says besides the frame and the fields
  TitleCase title;
  std::string what;      // the position as the manual page names it

  std::vector<BoxCase> boxes() const;
  std::vector<LineCase> lines() const;

  // The section's length with no box ticked and with every box ticked, as
  // its expected section gives it: a text field's stored width does not
  // change with its text.
  std::size_t shortest() const;
  std::size_t longest() const;
};

// Names a case in test listings.
void PrintTo(const FormCase& form, std::ostream* os);

// In the order the forms run and the sections are written.
const std::vector<FormCase>& form_cases();

// The case of the form named `name` ("coder"); throws, naming it, when
// the form cases have none, so that a test of a position that went fails
// with a message.
const FormCase& form_case(const std::string& name);

// The row of every position in the choice, in order: the positions a test
// that claims "every position" walks.
std::vector<int> every_position();

// "the coder, musician, ... or txt section": the sections that may follow
// the one of position `after` in a file (all of them after the header, -1), as
// the reader names them.
std::string sections_after(int after);

// Where the choice of positions stands on the details screen: the tick cell
// of the first row, the rows two apart while they fit above the frame's
// bottom border (six of them), one apart beyond that.
inline constexpr int kChoiceColumn = 25;
inline constexpr int kChoiceFirstRow = 10;
int choice_row(int position);

// Text to type into a field: `length` printable code page 437 bytes, a
// different run of them for each `seed`.
std::string sample_text(std::size_t seed, std::size_t length);

}  // namespace vok
