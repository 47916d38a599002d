#include "engine.h"
#include "forms.h"
#include "screens.h"

namespace {

using namespace engine;
constexpr White still = White::StillCurrent;
constexpr White set = White::Set;

constexpr Step kVga[] = {
    tick_boxes(still, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{17, 8, Flag::bitmap}, {17, 9, Flag::trace}}),
    text_field(still, "LiST aNY oTHeR TYPeS oF VGa aRT THaT YoU Do", {17, 10, Text::othervga, 8}),
    text_field(set, "DeSCRiBe YoUR GRaPHiCaL STYLe HeRe, 38 CHaRS", {4, 14, Text::gfxstyle, 7}),
    list(set, "eNTeR aNYTHiNG eLSe We SHoULD KNoW aBoUT YoU HeRe",
         {{4, 18, Text::infoA, 15},
          {4, 19, Text::infoB, 7},
          {4, 20, Text::infoC, 8},
          {4, 21, Text::infoD, 12}}),
    list(set, "LiST aNY oTHeR GRoUPS THaT YoU HaVe BeeN iN        ",
         {{46, 5, Text::prevvgagroupA, 4},
          {46, 6, Text::prevvgagroupB, 12},
          {46, 7, Text::prevvgagroupC, 8}}),
    list(set, "LiST aNY oF YoUR ReLeaSeS THaT We MiGHT HaVe HeaRD oF, 3 LiNeS  ",
         {{46, 11, Text::vgarelA, 7},
          {46, 12, Text::vgarelB, 15},
          {46, 13, Text::vgarelC, 7}}),
    list(set, "LiST aNY iDeaS YoU HaVe FoR VoK, 3 LiNeS                       ",
         {{46, 17, Text::vgaideasA, 8},
          {46, 18, Text::vgaideasB, 12},
          {46, 19, Text::vgaideasC, 4}}),
};
static_assert(prompt_lengths_are(kVga, {39, 43, 44, 49, 51, 64, 63}));

}  // namespace

int VgaApp(Console& con, Answers& answers) { return run_form(con, answers, VGADATA, kVga); }
