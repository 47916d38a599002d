#include "engine.h"
#include "forms.h"
#include "screens.h"

namespace {

using namespace engine;
constexpr White still = White::StillCurrent;
constexpr White set = White::Set;

constexpr Step kCoder[] = {
    tick_boxes(still, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{17, 8, Flag::basic}, {17, 9, Flag::pasc}, {17, 10, Flag::c}, {17, 11, Flag::asmbl}}),
    text_field(still, "eNTeR aNY oTHeR LaNG'S YoU PRoGRaM iN, MaX 25 CHaRS",
               {17, 12, Text::otherlang, 15}),
    text_field(set, "eNTeR HoW LoNG YoU HaVe BeeN CoDiNG, MaX 7 CHaRS   ",
               {35, 14, Text::codingtime, 7}),
    tick_boxes(set, "USe SPaCe To MaRK, aND eNTeR To MoVe oN             ",
               {{15, 18, Flag::demos}, {15, 19, Flag::comms}, {15, 20, Flag::cracks}}),
    text_field(still, "eNTeR aNY oTHeR aReaS YoU PRoGRaM iN, MaX 27 CHaRS",
               {15, 21, Text::otherprogs, 7}),
    list(set, "LiST aNY oTHeR GRoUPS YoU HaVe oR aRe iN, 3 LiNeS, 32 CHaRS eaCH",
         {{46, 5, Text::prevcodergroupA, 4},
          {46, 6, Text::prevcodergroupB, 12},
          {46, 7, Text::prevcodergroupC, 8}}),
    list(set, "LiST aNY oF YoUR ReLeaSeS THaT We MiGHT HaVe HeaRD oF, 3 LiNeS  ",
         {{46, 11, Text::coderreleasesA, 7},
          {46, 12, Text::coderreleasesB, 15},
          {46, 13, Text::coderreleasesC, 7}}),
    list(set, "LiST aNY iDeaS YoU HaVe FoR VoK, 3 LiNeS                       ",
         {{46, 17, Text::coderideasA, 8},
          {46, 18, Text::coderideasB, 12},
          {46, 19, Text::coderideasC, 4}}),
};
static_assert(prompt_lengths_are(kCoder, {39, 51, 51, 52, 50, 64, 64, 63}));

}  // namespace

int CoderApp(Console& con, Answers& answers) { return run_form(con, answers, CODERDATA, kCoder); }
