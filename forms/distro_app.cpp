#include "engine.h"
#include "forms.h"
#include "screens.h"

namespace {

using namespace engine;
constexpr White set = White::Set;

// Every prompt of this form sets white, the first one too.
constexpr Step kDistro[] = {
    text_field(set, "eNTeR THe NaMe oF YoUR BBS HeRe, 38 CHaRS MaX", {4, 7, Text::bbsname, 4}),
    // Two numbers a row, the left one first.
    list(set, "LiST YoUR BBS NUMBeRS HeRe (MaX 4 NUMBeRS)   ",
         {{4, 10, Text::bbsnumA, 12},
          {26, 10, Text::bbsnumB, 12},
          {4, 11, Text::bbsnumC, 8},
          {26, 11, Text::bbsnumD, 8}}),
    text_field(set, "eNTeR HoW LoNG YoUR BBS HaS BeeN RUNNiNG    ", {4, 15, Text::bbstime, 7}),
    tick_boxes(set, "USe SPaCe To MaRK, aND eNTeR To MoVe oN ",
               {{9, 19, Flag::hpac}, {14, 20, Flag::shware}, {10, 21, Flag::warez}}),
    text_field(set, "LiST aNY oTHeR FiLe aRea GRoUPS THaT YoU CaRRY", {30, 19, Text::otherfiles, 15}),
    text_field(set, "eNTeR HoW MaNY MeGZ oF SToRaGe YoU HaVe HeRe    ", {69, 3, Text::megz, 4}),
    text_field(set, "eNTeR YoUR BoaRDS oPeNiNG TiMeS HeRe         ", {63, 5, Text::opentime, 12}),
    list(set, "LiST aNY oTHeR GRoUPS THaT YoU DiSTRo FoR          ",
         {{47, 9, Text::othergroupsA, 8},
          {47, 10, Text::othergroupsB, 7},
          {47, 11, Text::othergroupsC, 15}}),
    tick_boxes(set, "USe SPaCe To MaRK, aND eNTeR To MoVe oN  ", {{69, 13, Flag::useVokutils}}),
    list(set, "LiST aNY iDeaS YoU HaVe FoR VoK, 3 LiNeS                       ",
         {{46, 17, Text::distroideasA, 8},
          {46, 18, Text::distroideasB, 12},
          {46, 19, Text::distroideasC, 4}}),
};
static_assert(prompt_lengths_are(kDistro, {45, 45, 44, 40, 46, 48, 45, 51, 41, 63}));

}  // namespace

int DistroApp(Console& con, Answers& answers) { return run_form(con, answers, DISTRODATA, kDistro); }
