#include "engine.h"
#include "forms.h"
#include "screens.h"

namespace {

using namespace engine;
constexpr White still = White::StillCurrent;
constexpr White set = White::Set;

constexpr Step kAnsi[] = {
    tick_boxes(still, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{17, 8, Flag::piccies}, {17, 9, Flag::logos}, {17, 10, Flag::otheransi}}),
    text_field(set, "eNTeR HoW LoNG YoU HaVe BeeN MaKiNG aNSi'S   ", {4, 14, Text::ansitime, 7}),
    list(set, "LiST aNY BBS'S THaT YoU HaVe DoNe aNSi'S FoR",
         {{4, 18, Text::bbsansiA, 15},
          {4, 19, Text::bbsansiB, 7},
          {4, 20, Text::bbsansiC, 8},
          {4, 21, Text::bbsansiD, 12}}),
    list(set, "LiST aNY oTHeR GRoUPS THaT YoU HaVe BeeN iN   ",
         {{46, 5, Text::prevansigroupA, 4},
          {46, 6, Text::prevansigroupB, 12},
          {46, 7, Text::prevansigroupC, 8}}),
    list(set, "LiST aNY oF YoUR ReLeaSeS THaT We MiGHT HaVe HeaRD oF, 3 LiNeS  ",
         {{46, 11, Text::ansireleaseA, 7},
          {46, 12, Text::ansireleaseB, 15},
          {46, 13, Text::ansireleaseC, 7}}),
    list(set, "LiST aNY iDeaS YoU HaVe FoR VoK, 3 LiNeS                       ",
         {{46, 17, Text::ansiideasA, 8},
          {46, 18, Text::ansiideasB, 12},
          {46, 19, Text::ansiideasC, 4}}),
};
static_assert(prompt_lengths_are(kAnsi, {39, 45, 44, 46, 64, 63}));

}  // namespace

int AnsiApp(Console& con, Answers& answers) { return run_form(con, answers, ANSIDATA, kAnsi); }
