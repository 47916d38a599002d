#include "engine.h"
#include "forms.h"
#include "screens.h"

namespace {

using namespace engine;
constexpr White set = White::Set;

// Every prompt of this form sets white, the first one too.
constexpr Step kTxt[] = {
    // The topic boxes stand in two columns and are visited row by row.
    tick_boxes(set, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{15, 8, Flag::drugs},
                {41, 8, Flag::phreak},
                {15, 9, Flag::hack},
                {41, 9, Flag::anarchy},
                {15, 10, Flag::rumours},
                {41, 10, Flag::geninfo},
                {15, 11, Flag::lits}}),
    text_field(set, "eNTeR aNYTHiNG eLSe YoU WiLL WRiTe aBoUT", {33, 11, Text::other, 4}),
    list(set, "WHaT QUaLiFieS YoU To WRiTe FoR US?      ",
         {{4, 15, Text::qualA, 12},
          {4, 16, Text::qualB, 8},
          {4, 17, Text::qualC, 7},
          {4, 18, Text::qualD, 15},
          {4, 19, Text::qualE, 7},
          {4, 20, Text::qualF, 8},
          {4, 21, Text::qualG, 12}}),
    list(set, "LiST aNY oTHeR GRoUPS THaT YoU HaVe BeeN iN        ",
         {{46, 5, Text::prevtxtgroupA, 4},
          {46, 6, Text::prevtxtgroupB, 12},
          {46, 7, Text::prevtxtgroupC, 8}}),
    list(set, "LiST aNY oF YoUR ReLeaSeS THaT We MiGHT HaVe HeaRD oF, 3 LiNeS  ",
         {{46, 11, Text::txtreleaseA, 7},
          {46, 12, Text::txtreleaseB, 15},
          {46, 13, Text::txtreleaseC, 7}}),
    list(set, "LiST aNY iDeaS YoU HaVe FoR VoK, 3 LiNeS                       ",
         {{46, 17, Text::txtideasA, 8},
          {46, 18, Text::txtideasB, 12},
          {46, 19, Text::txtideasC, 4}}),
};
static_assert(prompt_lengths_are(kTxt, {39, 40, 41, 51, 64, 63}));

}  // namespace

int TxtApp(Console& con, Answers& answers) { return run_form(con, answers, TXTDATA, kTxt); }
