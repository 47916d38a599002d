#include "engine.h"
#include "forms.h"
#include "screens.h"

namespace {

using namespace engine;
constexpr White still = White::StillCurrent;
constexpr White set = White::Set;

constexpr Step kMusician[] = {
    tick_boxes(still, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{17, 8, Flag::midiform}, {17, 9, Flag::modform}, {17, 10, Flag::otherform}}),
    text_field(still, "eNTeR a BRieF DeSC oF YoUR TaSTe iN MUSiC, MaX 38 CHaRS",
               {4, 14, Text::musictaste, 7}),
    text_field(set, "eNTeR HoW LoNG YoU HaVe BeeN WRiTiNG MUSiC             ",
               {4, 18, Text::musictime, 15}),
    list(set, "LiST aNY oTHeR GRoUPS YoU HaVe oR aRe iN, 3 LiNeS, 32 CHaRS eaCH",
         {{46, 5, Text::prevmusogroupA, 4},
          {46, 6, Text::prevmusogroupB, 12},
          {46, 7, Text::prevmusogroupC, 8}}),
    list(set, "LiST aNY oF YoUR ReLeaSeS THaT We MiGHT HaVe HeaRD oF, 3 LiNeS  ",
         {{46, 11, Text::prevmusoreleaseA, 7},
          {46, 12, Text::prevmusoreleaseB, 15},
          {46, 13, Text::prevmusoreleaseC, 7}}),
    list(set, "LiST aNY iDeaS YoU HaVe FoR VoK, 3 LiNeS                       ",
         {{46, 17, Text::musoideasA, 8},
          {46, 18, Text::musoideasB, 12},
          {46, 19, Text::musoideasC, 4}}),
};
static_assert(prompt_lengths_are(kMusician, {39, 55, 55, 64, 64, 63}));

}  // namespace

int MusoApp(Console& con, Answers& answers) { return run_form(con, answers, MUSICDATA, kMusician); }
