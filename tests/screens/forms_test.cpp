// What each form image holds inside the frame: labels, questions and headings,
// the brackets of the text fields, the tick boxes, the titles and the details
// screen's contact lines, each at its place and in its colours.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "console/cp437.h"
#include "tests/screens/images.h"
#include "tests/support/details_cases.h"
#include "tests/support/form_cases.h"
#include "tests/support/screen_text.h"

namespace vok {

namespace {

struct Label {
  std::string image;
  int row;
  int column;
  std::string text;
  Letters letters = Letters::mixed;
};

// The details screen's own texts. The choice's labels and the position forms'
// texts come with the form cases.
const Label kDetailsLabels[] = {
    {"MAINDATA", 3, 5, "YouR NaMe :"},
    {"MAINDATA", 4, 3, "YouR HaNDLe :"},
    {"MAINDATA", 5, 5, "YouR aGe  :"},
    {"MAINDATA", 6, 3, "VoiCe NuMBeR :"},
    {"MAINDATA", 8, 9, "PoSiTioN You aRe aPPLYiNG FoR"},
    {"MAINDATA", 3, 47, "iN oRDeR To Be CoNSiDeReD AS a"},
    {"MAINDATA", 4, 45, "MeMBeR OF VoK You *MuST* SeND uS aN"},
    {"MAINDATA", 5, 46, "eXaMPLe oF YouR WoRK. aPPLiCaTioNS"},
    {"MAINDATA", 6, 45, "WiTHouT eXaMPLeS WiLL Be DiSCaRDeD"},
    {"MAINDATA", 7, 45, "iMMeDiaTeLY.  SySoPs WiSHiNG To"},
    {"MAINDATA", 8, 45, "BeCoMe a DiSTRo *MuST* SeND FuLL"},
    {"MAINDATA", 9, 46, "DeTaiLS aBouT THeiR BoaRD. aDDReSS"},
    {"MAINDATA", 10, 48, "aNY FuRTHeR CoRReSPoNDeNCe To"},
    {"MAINDATA", 15, 46, "CoMPLeTe THiS aPPLiCaTioN FoRM"},
    {"MAINDATA", 16, 46, "aND uPLoaD iT To:"},
    {"MAINDATA", 18, 46, "oR iNTeRNeT:"},
};

// Each row of the choice is its label, right-aligned to the colon two cells
// before its box's "[".
Label choice_label(const FormCase& form) {
  const int colon = kChoiceColumn - 3;
  const std::string text = form.label + " :";
  return {"MAINDATA", choice_row(form.position), colon + 1 - static_cast<int>(text.size()), text};
}

std::vector<Label> labels() {
  std::vector<Label> all(std::begin(kDetailsLabels), std::end(kDetailsLabels));
  for (const FormCase& form : form_cases()) {
    all.push_back(choice_label(form));
    for (const TextCase& t : form.texts) all.push_back({form.image, t.row, t.column, t.text, t.letters});
  }
  return all;
}

// A text field by the place of its first cell, the cell right of its "[".
struct Field {
  std::string image;
  std::string name;
  int capacity;
  int column;
  int row;
};

std::vector<Field> fields() {
  std::vector<Field> all;
  for (const DetailCase& detail : kDetailCases)
    all.push_back({"MAINDATA", std::string(detail.name), static_cast<int>(detail.capacity), detail.x, detail.y});
  for (const FormCase& form : form_cases())
    for (const LineCase& line : form.lines()) all.push_back({form.image, line.field, line.capacity, line.x, line.y});
  return all;
}

// A tick box by the place of the cell between its brackets.
struct Box {
  std::string image;
  std::string flag;
  int column;
  int row;
};

std::vector<Box> boxes() {
  std::vector<Box> all;
  for (const FormCase& form : form_cases()) {
    all.push_back({"MAINDATA", form.name, kChoiceColumn, choice_row(form.position)});
    for (const BoxCase& box : form.boxes()) all.push_back({form.image, box.flag, box.x, box.y});
  }
  return all;
}

// The details screen's contact lines: text a group may change, so only
// their places are fixed.
struct Span {
  int row;
  int first;
  int last;
};
constexpr Span kContacts[] = {{11, 48, 76}, {13, 49, 72}, {17, 48, 77}, {19, 45, 71}};

bool separate(char32_t c) { return c == ':' || c == '[' || c == ']'; }

TEST(Forms, LabelsQuestionsAndHeadingsStandAtTheirPlacesInGreyAndWhite) {
  for (const Label& label : labels()) {
    const Image& img = image(label.image);
    const int last = label.column + static_cast<int>(cp437::utf8_length(label.text)) - 1;
    EXPECT_TRUE(cells_are(img, label.row, label.column, label.text,
                          std::string(static_cast<std::size_t>(last - label.column + 1), ' ')));
    const ScreenState s = load(img);
    std::string letters;  // colours of the letters in order
    bool first_word = true;
    std::size_t at = 0;
    for (int x = label.column; x <= last; ++x) {
      const char32_t c = cp437::next_utf8(label.text, at);
      const char colour = fg(s.colour(x, label.row));
      if (c == ' ') {
        if (!letters.empty()) first_word = false;
        continue;
      }
      if (separate(c)) {
        EXPECT_EQ(colour, 'F') << where(img, label.row, x, x) << ": a colon or bracket is white";
        continue;
      }
      EXPECT_TRUE(colour == '7' || colour == 'F') << where(img, label.row, x, x) << ": colour " << colour;
      if (label.letters == Letters::first_word_only && !first_word) {
        EXPECT_EQ(colour, 'F') << where(img, label.row, x, x) << ": white after the first word";
      } else {
        letters += colour;
      }
    }
    const std::string message = where(img, label.row, label.column, last) + " letters " + letters;
    switch (label.letters) {
      case Letters::mixed:
        if (letters.size() > 1) {
          EXPECT_NE(letters.find('7'), std::string::npos) << message;
          EXPECT_NE(letters.find('F'), std::string::npos) << message;
        }
        break;
      case Letters::alternating_grey:
        EXPECT_EQ(letters.front(), '7') << message;
        [[fallthrough]];
      case Letters::alternating:
      case Letters::first_word_only:
        for (std::size_t i = 1; i < letters.size(); ++i)
          EXPECT_NE(letters[i], letters[i - 1]) << message;
        break;
    }
  }
}

TEST(Forms, FieldBracketsHoldExactlyTheFieldsCapacityOfBlankCells) {
  for (const Field& field : fields()) {
    const Image& img = image(field.image);
    SCOPED_TRACE(field.image + " " + field.name);
    const auto capacity = static_cast<std::size_t>(field.capacity);
    std::string brackets(capacity + 2, ' ');
    brackets.front() = '[';
    brackets.back() = ']';
    std::string colours(brackets.size(), ' ');
    colours.front() = colours.back() = 'F';
    // Only these two images colour the blank cells between their brackets white.
    if (field.image == "DISTRODATA" || field.image == "TXTDATA")
      colours = std::string(brackets.size(), 'F');
    EXPECT_TRUE(cells_are(img, field.row, field.column - 1, brackets, colours));
  }
}

TEST(Forms, TickBoxesHaveOneBlankCellBetweenTheirBrackets) {
  for (const Box& box : boxes()) {
    const Image& img = image(box.image);
    SCOPED_TRACE(box.image + " " + box.flag);
    const char bracket = box.image == "MAINDATA" ? '7' : 'F';
    EXPECT_TRUE(cells_are(img, box.row, box.column - 1, "[ ]", std::string{bracket, ' ', bracket}));
  }
}

TEST(Forms, PositionTitlesAreRedLetteringInTheirColumns) {
  for (const FormCase& form : form_cases()) {
    const TitleCase& title = form.title;
    const Image& img = image(form.image);
    const ScreenState s = load(img);
    EXPECT_TRUE(blank(img, 3, 4, 4));
    EXPECT_TRUE(blank(img, 3, title.last + 1, 43));
    for (int x = 5; x <= title.last; ++x) {
      const bool gap = title.three_words && (x == 9 || x == 16);
      if (gap) {
        EXPECT_TRUE(blank(img, 3, x, x)) << "between the words";
      } else if (s.ch(x, 3) != ' ') {
        EXPECT_EQ(fg(s.colour(x, 3)), '4') << where(img, 3, x, x);
      }
    }
    EXPECT_NE(s.ch(5, 3), ' ') << form.image;
    EXPECT_NE(s.ch(title.last, 3), ' ') << form.image;
    if (title.three_words) {
      for (int x : {8, 10, 15, 17}) EXPECT_NE(s.ch(x, 3), ' ') << where(img, 3, x, x);
    }
  }
  const Image& vga = image("VGADATA");
  for (int x : {6, 7}) {
    EXPECT_NE(load(vga).ch(x, 4), ' ') << where(vga, 4, x, x) << ": the first word's end";
    EXPECT_EQ(fg(load(vga).colour(x, 4)), '4') << where(vga, 4, x, x);
  }
}

TEST(Forms, ContactLinesOfTheDetailsScreenKeepToTheirColumns) {
  const Image& img = image("MAINDATA");
  const ScreenState s = load(img);
  for (const Span& span : kContacts) {
    EXPECT_NE(s.ch(span.first, span.row), ' ') << where(img, span.row, span.first, span.last);
    EXPECT_TRUE(blank(img, span.row, 45, span.first - 1));
    EXPECT_TRUE(blank(img, span.row, span.last + 1, 79));
    for (int x = span.first; x <= span.last; ++x) {
      const char colour = fg(s.colour(x, span.row));
      if (s.ch(x, span.row) != ' ') {
        EXPECT_TRUE(colour == '7' || colour == 'F') << where(img, span.row, x, x);
      }
    }
  }
}

// Everything that a form image draws, so that nothing stands elsewhere.
std::set<std::pair<int, int>> drawn_places(const Image& img, bool details) {
  std::set<std::pair<int, int>> places;
  auto add = [&](int row, int first, int last) {
    for (int x = first; x <= last; ++x) places.insert({x, row});
  };
  for (int row : {1, 2, 22}) add(row, 1, kColumns);
  for (int row = 3; row <= 21; ++row) {
    add(row, 1, 1);
    add(row, 44, 44);
    add(row, 80, 80);
  }
  add(20, 45, 79);
  add(21, 45, 79);
  add(details ? 7 : 4, 3, 43);
  if (details) {
    add(14, 45, 79);
    for (const Span& span : kContacts) add(span.row, span.first, span.last);
  } else {
    add(3, 3, 3);
  }
  for (const Label& label : labels())
    if (label.image == img.name)
      add(label.row, label.column, label.column + static_cast<int>(cp437::utf8_length(label.text)) - 1);
  for (const Field& field : fields())
    if (field.image == img.name) add(field.row, field.column - 1, field.column + field.capacity);
  for (const Box& box : boxes())
    if (box.image == img.name) add(box.row, box.column - 1, box.column + 1);
  for (const FormCase& form : form_cases())
    if (form.image == img.name) add(3, 5, form.title.last);
  if (img.name == "VGADATA") add(4, 6, 7);
  return places;
}

TEST(Forms, NothingStandsOutsideTheFrameAndTheFormsOwnContent) {
  for (std::size_t i = kFirstForm; i < kImages.size(); ++i) {
    const Image& img = kImages[i];
    const auto places = drawn_places(img, i < kFirstPosition);
    const ScreenState s = load(img);
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x)
        if (s.ch(x, y) != ' ' && !places.contains({x, y}))
          ADD_FAILURE() << where(img, y, x, x) << ": stray '" << row_text(s, y, x, x) << "'";
  }
}

}  // namespace

}  // namespace vok
