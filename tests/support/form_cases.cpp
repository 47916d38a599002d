#include "tests/support/form_cases.h"

#include <stdexcept>

namespace vok {

namespace {

// Constants, not strings: the cases may be wanted while the tests' own
// tables are being built, before any string of this file is.
constexpr char kTicks[] = "USe SPaCe To MaRK, aND eNTeR To MoVe oN";
constexpr char kReleases[] = "LiST aNY oF YoUR ReLeaSeS THaT We MiGHT HaVe HeaRD oF, 3 LiNeS  ";
constexpr char kIdeas[] = "LiST aNY iDeaS YoU HaVe FoR VoK, 3 LiNeS                       ";

// The right panel's headings, on every form but the distribution site's.
constexpr char kGroupsHeading[] = "PReViouS GRouPS You HaVe BeeN iN:";
constexpr char kReleasesHeading[] = "aNY oF YouR ReLeaSeS We WouLD KNoW?";
constexpr char kIdeasHeading[] = "WHaT iDeaS Do You HaVe FoR VoK?";
constexpr auto A = Letters::alternating;
constexpr auto G = Letters::alternating_grey;

// The right panel's last two lists are the same on every form but for their
// fields.
StepCase releases(const std::string& a, const std::string& b, const std::string& c) {
  return {kReleases, {}, {{46, 11, 7, 33, a}, {46, 12, 15, 33, b}, {46, 13, 7, 33, c}}};
}
StepCase ideas(const std::string& a, const std::string& b, const std::string& c) {
  return {kIdeas, {}, {{46, 17, 8, 33, a}, {46, 18, 12, 33, b}, {46, 19, 4, 33, c}}};
}
StepCase groups(const std::string& prompt, const std::string& a, const std::string& b,
                const std::string& c) {
  return {prompt, {}, {{46, 5, 4, 32, a}, {46, 6, 12, 32, b}, {46, 7, 8, 32, c}}};
}

std::vector<FormCase> make_cases() {
  return {
      {"coder", 0,
       {
           {kTicks, {{17, 8, "basic"}, {17, 9, "pasc"}, {17, 10, "c"}, {17, 11, "asmbl"}}, {}},
           {"eNTeR aNY oTHeR LaNG'S YoU PRoGRaM iN, MaX 25 CHaRS", {}, {{17, 12, 15, 25, "otherlang"}}},
           {"eNTeR HoW LoNG YoU HaVe BeeN CoDiNG, MaX 7 CHaRS   ", {}, {{35, 14, 7, 7, "codingtime"}}},
           {kTicks + std::string(13, ' '), {{15, 18, "demos"}, {15, 19, "comms"}, {15, 20, "cracks"}}, {}},
           {"eNTeR aNY oTHeR aReaS YoU PRoGRaM iN, MaX 27 CHaRS", {}, {{15, 21, 7, 27, "otherprogs"}}},
           groups("LiST aNY oTHeR GRoUPS YoU HaVe oR aRe iN, 3 LiNeS, 32 CHaRS eaCH",
                  "prevcodergroupA", "prevcodergroupB", "prevcodergroupC"),
           releases("coderreleasesA", "coderreleasesB", "coderreleasesC"),
           ideas("coderideasA", "coderideasB", "coderideasC"),
       },
       expected::coder_section,
       "CoDeR", "CODERDATA",
       {{6, 3, "WHaT LaNGuaGe(S) Do YoU CoDe?"},
        {8, 8, "BaSiC :"},
        {9, 7, "PaSCaL :"},
        {10, 12, "C :"},
        {11, 10, "aSM :"},
        {12, 8, "oTHeR :"},
        {14, 3, "HoW LoNG HaVe YoU BeeN CoDiNG?"},
        {16, 3, "WHaT aRe YouR aReaS oF SPeCiaLTY?"},
        {18, 6, "DeMoS :"},
        {19, 6, "CoMMS :"},
        {20, 5, "CRaCKs :"},
        {21, 6, "oTHeR :"},
        {3, 46, kGroupsHeading},
        {9, 45, kReleasesHeading},
        {15, 46, kIdeasHeading}},
       {21, false},
       "coder"},
      {"musician", 1,
       {
           {kTicks, {{17, 8, "midiform"}, {17, 9, "modform"}, {17, 10, "otherform"}}, {}},
           {"eNTeR a BRieF DeSC oF YoUR TaSTe iN MUSiC, MaX 38 CHaRS", {}, {{4, 14, 7, 38, "musictaste"}}},
           {"eNTeR HoW LoNG YoU HaVe BeeN WRiTiNG MUSiC             ", {}, {{4, 18, 15, 38, "musictime"}}},
           groups("LiST aNY oTHeR GRoUPS YoU HaVe oR aRe iN, 3 LiNeS, 32 CHaRS eaCH",
                  "prevmusogroupA", "prevmusogroupB", "prevmusogroupC"),
           releases("prevmusoreleaseA", "prevmusoreleaseB", "prevmusoreleaseC"),
           ideas("musoideasA", "musoideasB", "musoideasC"),
       },
       expected::musician_section,
       "MuSiCiaN", "MUSICDATA",
       {{6, 3, "WHaT MuSiC FoRMaT Do You uSuaLLY uSe?"},
        {8, 8, "MiDi  :"},
        {9, 9, "MoD  :"},
        {10, 7, "oTHeR  :"},
        {12, 3, "WHaT KiND oF MuSiC Do You LiKe?"},
        {16, 3, "HoW LoNG HaVe You BeeN WRiTiNG MuSiC?"},
        {3, 46, kGroupsHeading},
        {9, 45, kReleasesHeading},
        {15, 46, kIdeasHeading}},
       {25, false},
       "musician"},
      {"ansi", 2,
       {
           {kTicks, {{17, 8, "piccies"}, {17, 9, "logos"}, {17, 10, "otheransi"}}, {}},
           {"eNTeR HoW LoNG YoU HaVe BeeN MaKiNG aNSi'S   ", {}, {{4, 14, 7, 38, "ansitime"}}},
           {"LiST aNY BBS'S THaT YoU HaVe DoNe aNSi'S FoR",
            {},
            {{4, 18, 15, 38, "bbsansiA"}, {4, 19, 7, 38, "bbsansiB"}, {4, 20, 8, 38, "bbsansiC"},
             {4, 21, 12, 38, "bbsansiD"}}},
           groups("LiST aNY oTHeR GRoUPS THaT YoU HaVe BeeN iN   ", "prevansigroupA", "prevansigroupB",
                  "prevansigroupC"),
           releases("ansireleaseA", "ansireleaseB", "ansireleaseC"),
           ideas("ansiideasA", "ansiideasB", "ansiideasC"),
       },
       expected::ansi_section,
       "aNSi aRTiST", "ANSIDATA",
       {{6, 3, "WHaT iS YouR PReFeRReD aNSi STYLe?", A},
        {8, 4, "PiCTuReS  :", G},
        {9, 7, "LoGoS  :", G},
        {10, 7, "oTHeR  :", G},
        {12, 3, "HoW LoNG HaVe You BeeN MaKiNG aNSi aRT?", A},
        {16, 3, "aNY BoaRDS You HaVe DoNe aNSiS FoR?", A},
        {3, 46, kGroupsHeading, A},
        {9, 45, kReleasesHeading, A},
        {15, 46, kIdeasHeading, A}},
       {27, true},
       "ANSI artist"},
      {"vga", 3,
       {
           {kTicks, {{17, 8, "bitmap"}, {17, 9, "trace"}}, {}},
           {"LiST aNY oTHeR TYPeS oF VGa aRT THaT YoU Do", {}, {{17, 10, 8, 25, "othervga"}}},
           {"DeSCRiBe YoUR GRaPHiCaL STYLe HeRe, 38 CHaRS", {}, {{4, 14, 7, 38, "gfxstyle"}}},
           {"eNTeR aNYTHiNG eLSe We SHoULD KNoW aBoUT YoU HeRe",
            {},
            {{4, 18, 15, 38, "infoA"}, {4, 19, 7, 38, "infoB"}, {4, 20, 8, 38, "infoC"},
             {4, 21, 12, 38, "infoD"}}},
           groups("LiST aNY oTHeR GRoUPS THaT YoU HaVe BeeN iN        ", "prevvgagroupA", "prevvgagroupB",
                  "prevvgagroupC"),
           releases("vgarelA", "vgarelB", "vgarelC"),
           ideas("vgaideasA", "vgaideasB", "vgaideasC"),
       },
       expected::vga_section,
       "VGa aRTiST", "VGADATA",
       {{6, 3, "WHaT GFX FoRMaT Do You uSuaLLY uSe?", Letters::first_word_only},
        {8, 3, "BiTMaPPeD  :", G},
        {9, 3, "RaYTRaCeD  :", G},
        {10, 7, "oTHeR  :", G},
        {12, 3, "WHaT STYLe oF GFX iNTeReSTS You?", A},
        {16, 3, "WHaT eLSe SHouLD We KNoW aBouT You?", A},
        {3, 46, kGroupsHeading, A},
        {9, 45, kReleasesHeading, A},
        {15, 46, kIdeasHeading, A}},
       {27, true},
       "VGA artist"},
      {"distro", 4,
       {
           {"eNTeR THe NaMe oF YoUR BBS HeRe, 38 CHaRS MaX", {}, {{4, 7, 4, 38, "bbsname"}}},
           {"LiST YoUR BBS NUMBeRS HeRe (MaX 4 NUMBeRS)   ",
            {},
            {{4, 10, 12, 18, "bbsnumA"}, {26, 10, 12, 16, "bbsnumB"}, {4, 11, 8, 18, "bbsnumC"},
             {26, 11, 8, 16, "bbsnumD"}}},
           {"eNTeR HoW LoNG YoUR BBS HaS BeeN RUNNiNG    ", {}, {{4, 15, 7, 2, "bbstime"}}},
           {std::string(kTicks) + " ", {{9, 19, "hpac"}, {14, 20, "shware"}, {10, 21, "warez"}}, {}},
           {"LiST aNY oTHeR FiLe aRea GRoUPS THaT YoU CaRRY", {}, {{30, 19, 15, 12, "otherfiles"}}},
           {"eNTeR HoW MaNY MeGZ oF SToRaGe YoU HaVe HeRe    ", {}, {{69, 3, 4, 9, "megz"}}},
           {"eNTeR YoUR BoaRDS oPeNiNG TiMeS HeRe         ", {}, {{63, 5, 12, 7, "opentime"}}},
           {"LiST aNY oTHeR GRoUPS THaT YoU DiSTRo FoR          ",
            {},
            {{47, 9, 8, 31, "othergroupsA"},
             {47, 10, 7, 31, "othergroupsB"},
             {47, 11, 15, 31, "othergroupsC"}}},
           {std::string(kTicks) + "  ", {{69, 13, "useVokutils"}}, {}},
           ideas("distroideasA", "distroideasB", "distroideasC"),
       },
       expected::distro_section,
       "DiSTRo SiTe", "DISTRODATA",
       {{6, 3, "WHaT iS THe NaMe oF YouR BoaRD?"},
        {9, 3, "WHaT iS/aRe THe NuMBeR(S) oF YouR BoaRD?"},
        {14, 3, "HoW LoNG HaS YouR BoaRD BeeN RuNNiNG?"},
        {15, 7, "YR"},
        {17, 3, "iN WHaT Do You SPeCiaLiSe?"},
        {19, 3, "HPaC"},
        {19, 23, "oTHeR"},
        {20, 3, "SHaReWaRe"},
        {21, 3, "WaReZ"},
        {3, 46, "HoW MaNY MeGS oNLiNe?"},
        {5, 46, "oPeNiNG TiMeS :"},
        {7, 46, "oTHeR GRouPS You aRe DiSTRo FoR:"},
        {13, 46, "Do You uSe VoK uTiLS?"},
        {15, 46, kIdeasHeading}},
       {22, false},
       "distribution site"},
      {"txt", 5,
       {
           {kTicks,
            {{15, 8, "drugs"}, {41, 8, "phreak"}, {15, 9, "hack"}, {41, 9, "anarchy"}, {15, 10, "rumours"},
             {41, 10, "geninfo"}, {15, 11, "lits"}},
            {}},
           {"eNTeR aNYTHiNG eLSe YoU WiLL WRiTe aBoUT", {}, {{33, 11, 4, 9, "other"}}},
           {"WHaT QUaLiFieS YoU To WRiTe FoR US?      ",
            {},
            {{4, 15, 12, 38, "qualA"}, {4, 16, 8, 38, "qualB"}, {4, 17, 7, 38, "qualC"},
             {4, 18, 15, 38, "qualD"}, {4, 19, 7, 38, "qualE"}, {4, 20, 8, 38, "qualF"},
             {4, 21, 12, 38, "qualG"}}},
           groups("LiST aNY oTHeR GRoUPS THaT YoU HaVe BeeN iN        ", "prevtxtgroupA", "prevtxtgroupB",
                  "prevtxtgroupC"),
           releases("txtreleaseA", "txtreleaseB", "txtreleaseC"),
           ideas("txtideasA", "txtideasB", "txtideasC"),
       },
       expected::txt_section,
       "TXTFiLE WRiTeR", "TXTDATA",
       {{6, 3, "WHaT KiND oF THiNGS WouLD You WRiTe aBouT"},
        {8, 4, "DRuGS   :"},
        {8, 24, "PHReaKiNG     :"},
        {9, 4, "HaCKiNG :"},
        {9, 24, "aNaRCHY       :"},
        {10, 4, "RuMouRS :"},
        {10, 24, "GeNeRaL iNFo  :"},
        {11, 4, "LiTS    :"},
        {11, 24, "oTHeR :"},
        {13, 3, "WHaT QuaLiFieS You To WRiTe FoR VoK? :"},
        {3, 46, kGroupsHeading},
        {9, 45, kReleasesHeading},
        {15, 46, kIdeasHeading}},
       {32, false},
       "text file writer"},
  };
}

}  // namespace

std::vector<BoxCase> FormCase::boxes() const {
  std::vector<BoxCase> all;
  for (const StepCase& s : steps) all.insert(all.end(), s.boxes.begin(), s.boxes.end());
  return all;
}

std::vector<LineCase> FormCase::lines() const {
  std::vector<LineCase> all;
  for (const StepCase& s : steps) all.insert(all.end(), s.lines.begin(), s.lines.end());
  return all;
}

std::size_t FormCase::shortest() const { return section(Given{}).size(); }

std::size_t FormCase::longest() const {
  Given every;
  for (const BoxCase& b : boxes()) every.ticked.insert(b.flag);
  return section(every).size();
}

void PrintTo(const FormCase& form, std::ostream* os) { *os << form.name; }

const std::vector<FormCase>& form_cases() {
  static const std::vector<FormCase> cases = make_cases();
  return cases;
}

std::string sample_text(std::size_t seed, std::size_t length) {
  // Letters, digits, punctuation and a few bytes above 127, but no byte that
  // the line reader acts on (0, 8, 13).
  static const std::string kPool =
      "VoKabcdefghijklmnopqrstuvwxyzABCDEFGHIJLMNOPQRSTUWXYZ0123456789 .,:;-'!?()/\x82\x94\xE1\xB2";
  std::string out;
  for (std::size_t i = 0; i < length; ++i) out += kPool[(seed * 7 + i * 5) % kPool.size()];
  return out;
}

const FormCase& form_case(const std::string& name) {
  for (const FormCase& form : form_cases())
    if (form.name == name) return form;
  throw std::out_of_range("the form cases have no form " + name);
}

std::vector<int> every_position() {
  std::vector<int> rows;
  for (const FormCase& form : form_cases()) rows.push_back(form.position);
  return rows;
}

int choice_row(int position) {
  constexpr int kTwoApart = 6;
  const bool two_apart = form_cases().size() <= kTwoApart;
  return kChoiceFirstRow + (two_apart ? 2 : 1) * position;
}

std::string sections_after(int after) {
  std::vector<std::string> names;
  for (const FormCase& form : form_cases())
    if (form.position > after) names.push_back(form.name);
  std::string out = "the ";
  for (std::size_t i = 0; i < names.size(); ++i)
    out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return out + " section";
}

}  // namespace vok
