// What each form image holds inside the frame: labels, questions and headings,
// the brackets of the text fields, the tick boxes, the titles and the details
// screen's contact lines, each at its place and in its colours.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "answers/answers.h"
#include "console/cp437.h"
#include "tests/screens/images.h"
#include "tests/support/screen_text.h"

namespace vok {

namespace {

// How the letters of a text take light grey and white. Colons and brackets
// are white in every case.
enum class Letters {
  mixed,             // both colours, letter by letter
  alternating,       // neighbouring letters always differ
  alternating_grey,  // the same, beginning with light grey
  first_word_only,   // the first word alternates, the rest is white
};

struct Label {
  std::string_view image;
  int row;
  int column;
  std::string_view text;
  Letters letters = Letters::mixed;
};

constexpr std::string_view kGroups = "PReViouS GRouPS You HaVe BeeN iN:";
constexpr std::string_view kReleases = "aNY oF YouR ReLeaSeS We WouLD KNoW?";
constexpr std::string_view kIdeas = "WHaT iDeaS Do You HaVe FoR VoK?";
constexpr auto A = Letters::alternating;
constexpr auto G = Letters::alternating_grey;

constexpr Label kLabels[] = {
    {"MAINDATA", 3, 5, "YouR NaMe :"},
    {"MAINDATA", 4, 3, "YouR HaNDLe :"},
    {"MAINDATA", 5, 5, "YouR aGe  :"},
    {"MAINDATA", 6, 3, "VoiCe NuMBeR :"},
    {"MAINDATA", 8, 9, "PoSiTioN You aRe aPPLYiNG FoR"},
    {"MAINDATA", 10, 16, "CoDeR :"},
    {"MAINDATA", 12, 13, "MuSiCiaN :"},
    {"MAINDATA", 14, 10, "aNSi aRTiST :"},
    {"MAINDATA", 16, 11, "VGa aRTiST :"},
    {"MAINDATA", 18, 10, "DiSTRo SiTe :"},
    {"MAINDATA", 20, 7, "TXTFiLE WRiTeR :"},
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

    {"CODERDATA", 6, 3, "WHaT LaNGuaGe(S) Do YoU CoDe?"},
    {"CODERDATA", 8, 8, "BaSiC :"},
    {"CODERDATA", 9, 7, "PaSCaL :"},
    {"CODERDATA", 10, 12, "C :"},
    {"CODERDATA", 11, 10, "aSM :"},
    {"CODERDATA", 12, 8, "oTHeR :"},
    {"CODERDATA", 14, 3, "HoW LoNG HaVe YoU BeeN CoDiNG?"},
    {"CODERDATA", 16, 3, "WHaT aRe YouR aReaS oF SPeCiaLTY?"},
    {"CODERDATA", 18, 6, "DeMoS :"},
    {"CODERDATA", 19, 6, "CoMMS :"},
    {"CODERDATA", 20, 5, "CRaCKs :"},
    {"CODERDATA", 21, 6, "oTHeR :"},
    {"CODERDATA", 3, 46, kGroups},
    {"CODERDATA", 9, 45, kReleases},
    {"CODERDATA", 15, 46, kIdeas},

    {"MUSICDATA", 6, 3, "WHaT MuSiC FoRMaT Do You uSuaLLY uSe?"},
    {"MUSICDATA", 8, 8, "MiDi  :"},
    {"MUSICDATA", 9, 9, "MoD  :"},
    {"MUSICDATA", 10, 7, "oTHeR  :"},
    {"MUSICDATA", 12, 3, "WHaT KiND oF MuSiC Do You LiKe?"},
    {"MUSICDATA", 16, 3, "HoW LoNG HaVe You BeeN WRiTiNG MuSiC?"},
    {"MUSICDATA", 3, 46, kGroups},
    {"MUSICDATA", 9, 45, kReleases},
    {"MUSICDATA", 15, 46, kIdeas},

    {"ANSIDATA", 6, 3, "WHaT iS YouR PReFeRReD aNSi STYLe?", A},
    {"ANSIDATA", 8, 4, "PiCTuReS  :", G},
    {"ANSIDATA", 9, 7, "LoGoS  :", G},
    {"ANSIDATA", 10, 7, "oTHeR  :", G},
    {"ANSIDATA", 12, 3, "HoW LoNG HaVe You BeeN MaKiNG aNSi aRT?", A},
    {"ANSIDATA", 16, 3, "aNY BoaRDS You HaVe DoNe aNSiS FoR?", A},
    {"ANSIDATA", 3, 46, kGroups, A},
    {"ANSIDATA", 9, 45, kReleases, A},
    {"ANSIDATA", 15, 46, kIdeas, A},

    {"VGADATA", 6, 3, "WHaT GFX FoRMaT Do You uSuaLLY uSe?", Letters::first_word_only},
    {"VGADATA", 8, 3, "BiTMaPPeD  :", G},
    {"VGADATA", 9, 3, "RaYTRaCeD  :", G},
    {"VGADATA", 10, 7, "oTHeR  :", G},
    {"VGADATA", 12, 3, "WHaT STYLe oF GFX iNTeReSTS You?", A},
    {"VGADATA", 16, 3, "WHaT eLSe SHouLD We KNoW aBouT You?", A},
    {"VGADATA", 3, 46, kGroups, A},
    {"VGADATA", 9, 45, kReleases, A},
    {"VGADATA", 15, 46, kIdeas, A},

    {"DISTRODATA", 6, 3, "WHaT iS THe NaMe oF YouR BoaRD?"},
    {"DISTRODATA", 9, 3, "WHaT iS/aRe THe NuMBeR(S) oF YouR BoaRD?"},
    {"DISTRODATA", 14, 3, "HoW LoNG HaS YouR BoaRD BeeN RuNNiNG?"},
    {"DISTRODATA", 15, 7, "YR"},
    {"DISTRODATA", 17, 3, "iN WHaT Do You SPeCiaLiSe?"},
    {"DISTRODATA", 19, 3, "HPaC"},
    {"DISTRODATA", 19, 23, "oTHeR"},
    {"DISTRODATA", 20, 3, "SHaReWaRe"},
    {"DISTRODATA", 21, 3, "WaReZ"},
    {"DISTRODATA", 3, 46, "HoW MaNY MeGS oNLiNe?"},
    {"DISTRODATA", 5, 46, "oPeNiNG TiMeS :"},
    {"DISTRODATA", 7, 46, "oTHeR GRouPS You aRe DiSTRo FoR:"},
    {"DISTRODATA", 13, 46, "Do You uSe VoK uTiLS?"},
    {"DISTRODATA", 15, 46, kIdeas},

    {"TXTDATA", 6, 3, "WHaT KiND oF THiNGS WouLD You WRiTe aBouT"},
    {"TXTDATA", 8, 4, "DRuGS   :"},
    {"TXTDATA", 8, 24, "PHReaKiNG     :"},
    {"TXTDATA", 9, 4, "HaCKiNG :"},
    {"TXTDATA", 9, 24, "aNaRCHY       :"},
    {"TXTDATA", 10, 4, "RuMouRS :"},
    {"TXTDATA", 10, 24, "GeNeRaL iNFo  :"},
    {"TXTDATA", 11, 4, "LiTS    :"},
    {"TXTDATA", 11, 24, "oTHeR :"},
    {"TXTDATA", 13, 3, "WHaT QuaLiFieS You To WRiTe FoR VoK? :"},
    {"TXTDATA", 3, 46, kGroups},
    {"TXTDATA", 9, 45, kReleases},
    {"TXTDATA", 15, 46, kIdeas},
};

// A text field by the place of its first cell, the cell right of its "[".
struct Field {
  std::string_view image;
  Text field;
  int column;
  int row;
};

constexpr Field kFields[] = {
    {"MAINDATA", Text::name, 18, 3},
    {"MAINDATA", Text::handle, 18, 4},
    {"MAINDATA", Text::age, 18, 5},
    {"MAINDATA", Text::number, 18, 6},

    {"CODERDATA", Text::otherlang, 17, 12},
    {"CODERDATA", Text::codingtime, 35, 14},
    {"CODERDATA", Text::otherprogs, 15, 21},
    {"CODERDATA", Text::prevcodergroupA, 46, 5},
    {"CODERDATA", Text::prevcodergroupB, 46, 6},
    {"CODERDATA", Text::prevcodergroupC, 46, 7},
    {"CODERDATA", Text::coderreleasesA, 46, 11},
    {"CODERDATA", Text::coderreleasesB, 46, 12},
    {"CODERDATA", Text::coderreleasesC, 46, 13},
    {"CODERDATA", Text::coderideasA, 46, 17},
    {"CODERDATA", Text::coderideasB, 46, 18},
    {"CODERDATA", Text::coderideasC, 46, 19},

    {"MUSICDATA", Text::musictaste, 4, 14},
    {"MUSICDATA", Text::musictime, 4, 18},
    {"MUSICDATA", Text::prevmusogroupA, 46, 5},
    {"MUSICDATA", Text::prevmusogroupB, 46, 6},
    {"MUSICDATA", Text::prevmusogroupC, 46, 7},
    {"MUSICDATA", Text::prevmusoreleaseA, 46, 11},
    {"MUSICDATA", Text::prevmusoreleaseB, 46, 12},
    {"MUSICDATA", Text::prevmusoreleaseC, 46, 13},
    {"MUSICDATA", Text::musoideasA, 46, 17},
    {"MUSICDATA", Text::musoideasB, 46, 18},
    {"MUSICDATA", Text::musoideasC, 46, 19},

    {"ANSIDATA", Text::ansitime, 4, 14},
    {"ANSIDATA", Text::bbsansiA, 4, 18},
    {"ANSIDATA", Text::bbsansiB, 4, 19},
    {"ANSIDATA", Text::bbsansiC, 4, 20},
    {"ANSIDATA", Text::bbsansiD, 4, 21},
    {"ANSIDATA", Text::prevansigroupA, 46, 5},
    {"ANSIDATA", Text::prevansigroupB, 46, 6},
    {"ANSIDATA", Text::prevansigroupC, 46, 7},
    {"ANSIDATA", Text::ansireleaseA, 46, 11},
    {"ANSIDATA", Text::ansireleaseB, 46, 12},
    {"ANSIDATA", Text::ansireleaseC, 46, 13},
    {"ANSIDATA", Text::ansiideasA, 46, 17},
    {"ANSIDATA", Text::ansiideasB, 46, 18},
    {"ANSIDATA", Text::ansiideasC, 46, 19},

    {"VGADATA", Text::othervga, 17, 10},
    {"VGADATA", Text::gfxstyle, 4, 14},
    {"VGADATA", Text::infoA, 4, 18},
    {"VGADATA", Text::infoB, 4, 19},
    {"VGADATA", Text::infoC, 4, 20},
    {"VGADATA", Text::infoD, 4, 21},
    {"VGADATA", Text::prevvgagroupA, 46, 5},
    {"VGADATA", Text::prevvgagroupB, 46, 6},
    {"VGADATA", Text::prevvgagroupC, 46, 7},
    {"VGADATA", Text::vgarelA, 46, 11},
    {"VGADATA", Text::vgarelB, 46, 12},
    {"VGADATA", Text::vgarelC, 46, 13},
    {"VGADATA", Text::vgaideasA, 46, 17},
    {"VGADATA", Text::vgaideasB, 46, 18},
    {"VGADATA", Text::vgaideasC, 46, 19},

    {"DISTRODATA", Text::bbsname, 4, 7},
    {"DISTRODATA", Text::bbsnumA, 4, 10},
    {"DISTRODATA", Text::bbsnumB, 26, 10},
    {"DISTRODATA", Text::bbsnumC, 4, 11},
    {"DISTRODATA", Text::bbsnumD, 26, 11},
    {"DISTRODATA", Text::bbstime, 4, 15},
    {"DISTRODATA", Text::otherfiles, 30, 19},
    {"DISTRODATA", Text::megz, 69, 3},
    {"DISTRODATA", Text::opentime, 63, 5},
    {"DISTRODATA", Text::othergroupsA, 47, 9},
    {"DISTRODATA", Text::othergroupsB, 47, 10},
    {"DISTRODATA", Text::othergroupsC, 47, 11},
    {"DISTRODATA", Text::distroideasA, 46, 17},
    {"DISTRODATA", Text::distroideasB, 46, 18},
    {"DISTRODATA", Text::distroideasC, 46, 19},

    {"TXTDATA", Text::other, 33, 11},
    {"TXTDATA", Text::qualA, 4, 15},
    {"TXTDATA", Text::qualB, 4, 16},
    {"TXTDATA", Text::qualC, 4, 17},
    {"TXTDATA", Text::qualD, 4, 18},
    {"TXTDATA", Text::qualE, 4, 19},
    {"TXTDATA", Text::qualF, 4, 20},
    {"TXTDATA", Text::qualG, 4, 21},
    {"TXTDATA", Text::prevtxtgroupA, 46, 5},
    {"TXTDATA", Text::prevtxtgroupB, 46, 6},
    {"TXTDATA", Text::prevtxtgroupC, 46, 7},
    {"TXTDATA", Text::txtreleaseA, 46, 11},
    {"TXTDATA", Text::txtreleaseB, 46, 12},
    {"TXTDATA", Text::txtreleaseC, 46, 13},
    {"TXTDATA", Text::txtideasA, 46, 17},
    {"TXTDATA", Text::txtideasB, 46, 18},
    {"TXTDATA", Text::txtideasC, 46, 19},
};

// A tick box by the place of the cell between its brackets.
struct Box {
  std::string_view image;
  Flag flag;
  int column;
  int row;
};

constexpr Box kBoxes[] = {
    {"MAINDATA", Flag::cod, 25, 10},       {"MAINDATA", Flag::mus, 25, 12},
    {"MAINDATA", Flag::ans, 25, 14},       {"MAINDATA", Flag::vgag, 25, 16},
    {"MAINDATA", Flag::dist, 25, 18},      {"MAINDATA", Flag::txts, 25, 20},
    {"CODERDATA", Flag::basic, 17, 8},     {"CODERDATA", Flag::pasc, 17, 9},
    {"CODERDATA", Flag::c, 17, 10},        {"CODERDATA", Flag::asmbl, 17, 11},
    {"CODERDATA", Flag::demos, 15, 18},    {"CODERDATA", Flag::comms, 15, 19},
    {"CODERDATA", Flag::cracks, 15, 20},   {"MUSICDATA", Flag::midiform, 17, 8},
    {"MUSICDATA", Flag::modform, 17, 9},   {"MUSICDATA", Flag::otherform, 17, 10},
    {"ANSIDATA", Flag::piccies, 17, 8},    {"ANSIDATA", Flag::logos, 17, 9},
    {"ANSIDATA", Flag::otheransi, 17, 10}, {"VGADATA", Flag::bitmap, 17, 8},
    {"VGADATA", Flag::trace, 17, 9},       {"DISTRODATA", Flag::hpac, 9, 19},
    {"DISTRODATA", Flag::shware, 14, 20},  {"DISTRODATA", Flag::warez, 10, 21},
    {"DISTRODATA", Flag::useVokutils, 69, 13},
    {"TXTDATA", Flag::drugs, 15, 8},       {"TXTDATA", Flag::phreak, 41, 8},
    {"TXTDATA", Flag::hack, 15, 9},        {"TXTDATA", Flag::anarchy, 41, 9},
    {"TXTDATA", Flag::rumours, 15, 10},    {"TXTDATA", Flag::geninfo, 41, 10},
    {"TXTDATA", Flag::lits, 15, 11},
};

// The decorative title of a position form, in red from column 5 of row 3.
struct Title {
  std::string_view image;
  int last;
  bool three_words;  // blanks in columns 9 and 16 between the words
};

constexpr Title kTitles[] = {
    {"CODERDATA", 21, false}, {"MUSICDATA", 25, false}, {"ANSIDATA", 27, true},
    {"VGADATA", 27, true},    {"DISTRODATA", 22, false}, {"TXTDATA", 32, false},
};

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
  for (const Label& label : kLabels) {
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
  for (const Field& field : kFields) {
    const Image& img = image(field.image);
    const TextInfo& text = info(field.field);
    SCOPED_TRACE(std::string(field.image) + " " + std::string(text.name));
    const auto capacity = static_cast<std::size_t>(text.limit - 1);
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
  for (const Box& box : kBoxes) {
    const Image& img = image(box.image);
    SCOPED_TRACE(std::string(box.image) + " " + std::string(info(box.flag).name));
    const char bracket = box.image == "MAINDATA" ? '7' : 'F';
    EXPECT_TRUE(cells_are(img, box.row, box.column - 1, "[ ]", std::string{bracket, ' ', bracket}));
  }
}

TEST(Forms, PositionTitlesAreRedLetteringInTheirColumns) {
  for (const Title& title : kTitles) {
    const Image& img = image(title.image);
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
    EXPECT_NE(s.ch(5, 3), ' ') << title.image;
    EXPECT_NE(s.ch(title.last, 3), ' ') << title.image;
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
  for (const Label& label : kLabels)
    if (label.image == img.name)
      add(label.row, label.column, label.column + static_cast<int>(cp437::utf8_length(label.text)) - 1);
  for (const Field& field : kFields)
    if (field.image == img.name) add(field.row, field.column - 1, field.column + info(field.field).limit - 1);
  for (const Box& box : kBoxes)
    if (box.image == img.name) add(box.row, box.column - 1, box.column + 1);
  for (const Title& title : kTitles)
    if (title.image == img.name) add(3, 5, title.last);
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
