// What each form image holds inside the frame: labels, questions and headings,
// the brackets of the text fields, the tick boxes, the titles and the details
// screen's contact lines, each at its place and in its colours.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "answers/answers.h"
#include "positions/ansi.h"
#include "positions/coder.h"
#include "positions/distro.h"
#include "positions/musician.h"
#include "positions/txt.h"
#include "positions/vga.h"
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
    {"MAINDATA", details::name, 18, 3},
    {"MAINDATA", details::handle, 18, 4},
    {"MAINDATA", details::age, 18, 5},
    {"MAINDATA", details::number, 18, 6},

    {"CODERDATA", coder::otherlang, 17, 12},
    {"CODERDATA", coder::codingtime, 35, 14},
    {"CODERDATA", coder::otherprogs, 15, 21},
    {"CODERDATA", coder::prevcodergroupA, 46, 5},
    {"CODERDATA", coder::prevcodergroupB, 46, 6},
    {"CODERDATA", coder::prevcodergroupC, 46, 7},
    {"CODERDATA", coder::coderreleasesA, 46, 11},
    {"CODERDATA", coder::coderreleasesB, 46, 12},
    {"CODERDATA", coder::coderreleasesC, 46, 13},
    {"CODERDATA", coder::coderideasA, 46, 17},
    {"CODERDATA", coder::coderideasB, 46, 18},
    {"CODERDATA", coder::coderideasC, 46, 19},

    {"MUSICDATA", musician::musictaste, 4, 14},
    {"MUSICDATA", musician::musictime, 4, 18},
    {"MUSICDATA", musician::prevmusogroupA, 46, 5},
    {"MUSICDATA", musician::prevmusogroupB, 46, 6},
    {"MUSICDATA", musician::prevmusogroupC, 46, 7},
    {"MUSICDATA", musician::prevmusoreleaseA, 46, 11},
    {"MUSICDATA", musician::prevmusoreleaseB, 46, 12},
    {"MUSICDATA", musician::prevmusoreleaseC, 46, 13},
    {"MUSICDATA", musician::musoideasA, 46, 17},
    {"MUSICDATA", musician::musoideasB, 46, 18},
    {"MUSICDATA", musician::musoideasC, 46, 19},

    {"ANSIDATA", ansi::ansitime, 4, 14},
    {"ANSIDATA", ansi::bbsansiA, 4, 18},
    {"ANSIDATA", ansi::bbsansiB, 4, 19},
    {"ANSIDATA", ansi::bbsansiC, 4, 20},
    {"ANSIDATA", ansi::bbsansiD, 4, 21},
    {"ANSIDATA", ansi::prevansigroupA, 46, 5},
    {"ANSIDATA", ansi::prevansigroupB, 46, 6},
    {"ANSIDATA", ansi::prevansigroupC, 46, 7},
    {"ANSIDATA", ansi::ansireleaseA, 46, 11},
    {"ANSIDATA", ansi::ansireleaseB, 46, 12},
    {"ANSIDATA", ansi::ansireleaseC, 46, 13},
    {"ANSIDATA", ansi::ansiideasA, 46, 17},
    {"ANSIDATA", ansi::ansiideasB, 46, 18},
    {"ANSIDATA", ansi::ansiideasC, 46, 19},

    {"VGADATA", vga::othervga, 17, 10},
    {"VGADATA", vga::gfxstyle, 4, 14},
    {"VGADATA", vga::infoA, 4, 18},
    {"VGADATA", vga::infoB, 4, 19},
    {"VGADATA", vga::infoC, 4, 20},
    {"VGADATA", vga::infoD, 4, 21},
    {"VGADATA", vga::prevvgagroupA, 46, 5},
    {"VGADATA", vga::prevvgagroupB, 46, 6},
    {"VGADATA", vga::prevvgagroupC, 46, 7},
    {"VGADATA", vga::vgarelA, 46, 11},
    {"VGADATA", vga::vgarelB, 46, 12},
    {"VGADATA", vga::vgarelC, 46, 13},
    {"VGADATA", vga::vgaideasA, 46, 17},
    {"VGADATA", vga::vgaideasB, 46, 18},
    {"VGADATA", vga::vgaideasC, 46, 19},

    {"DISTRODATA", distro::bbsname, 4, 7},
    {"DISTRODATA", distro::bbsnumA, 4, 10},
    {"DISTRODATA", distro::bbsnumB, 26, 10},
    {"DISTRODATA", distro::bbsnumC, 4, 11},
    {"DISTRODATA", distro::bbsnumD, 26, 11},
    {"DISTRODATA", distro::bbstime, 4, 15},
    {"DISTRODATA", distro::otherfiles, 30, 19},
    {"DISTRODATA", distro::megz, 69, 3},
    {"DISTRODATA", distro::opentime, 63, 5},
    {"DISTRODATA", distro::othergroupsA, 47, 9},
    {"DISTRODATA", distro::othergroupsB, 47, 10},
    {"DISTRODATA", distro::othergroupsC, 47, 11},
    {"DISTRODATA", distro::distroideasA, 46, 17},
    {"DISTRODATA", distro::distroideasB, 46, 18},
    {"DISTRODATA", distro::distroideasC, 46, 19},

    {"TXTDATA", txt::other, 33, 11},
    {"TXTDATA", txt::qualA, 4, 15},
    {"TXTDATA", txt::qualB, 4, 16},
    {"TXTDATA", txt::qualC, 4, 17},
    {"TXTDATA", txt::qualD, 4, 18},
    {"TXTDATA", txt::qualE, 4, 19},
    {"TXTDATA", txt::qualF, 4, 20},
    {"TXTDATA", txt::qualG, 4, 21},
    {"TXTDATA", txt::prevtxtgroupA, 46, 5},
    {"TXTDATA", txt::prevtxtgroupB, 46, 6},
    {"TXTDATA", txt::prevtxtgroupC, 46, 7},
    {"TXTDATA", txt::txtreleaseA, 46, 11},
    {"TXTDATA", txt::txtreleaseB, 46, 12},
    {"TXTDATA", txt::txtreleaseC, 46, 13},
    {"TXTDATA", txt::txtideasA, 46, 17},
    {"TXTDATA", txt::txtideasB, 46, 18},
    {"TXTDATA", txt::txtideasC, 46, 19},
};

// A tick box by the place of the cell between its brackets.
struct Box {
  std::string_view image;
  Flag flag;
  int column;
  int row;
};

constexpr Box kBoxes[] = {
    {"MAINDATA", coder::cod, 25, 10},       {"MAINDATA", musician::mus, 25, 12},
    {"MAINDATA", ansi::ans, 25, 14},       {"MAINDATA", vga::vgag, 25, 16},
    {"MAINDATA", distro::dist, 25, 18},      {"MAINDATA", txt::txts, 25, 20},
    {"CODERDATA", coder::basic, 17, 8},     {"CODERDATA", coder::pasc, 17, 9},
    {"CODERDATA", coder::c, 17, 10},        {"CODERDATA", coder::asmbl, 17, 11},
    {"CODERDATA", coder::demos, 15, 18},    {"CODERDATA", coder::comms, 15, 19},
    {"CODERDATA", coder::cracks, 15, 20},   {"MUSICDATA", musician::midiform, 17, 8},
    {"MUSICDATA", musician::modform, 17, 9},   {"MUSICDATA", musician::otherform, 17, 10},
    {"ANSIDATA", ansi::piccies, 17, 8},    {"ANSIDATA", ansi::logos, 17, 9},
    {"ANSIDATA", ansi::otheransi, 17, 10}, {"VGADATA", vga::bitmap, 17, 8},
    {"VGADATA", vga::trace, 17, 9},       {"DISTRODATA", distro::hpac, 9, 19},
    {"DISTRODATA", distro::shware, 14, 20},  {"DISTRODATA", distro::warez, 10, 21},
    {"DISTRODATA", distro::useVokutils, 69, 13},
    {"TXTDATA", txt::drugs, 15, 8},       {"TXTDATA", txt::phreak, 41, 8},
    {"TXTDATA", txt::hack, 15, 9},        {"TXTDATA", txt::anarchy, 41, 9},
    {"TXTDATA", txt::rumours, 15, 10},    {"TXTDATA", txt::geninfo, 41, 10},
    {"TXTDATA", txt::lits, 15, 11},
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
