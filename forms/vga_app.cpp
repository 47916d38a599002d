/*
 * Describes the VGA application as a constant list of steps. The vga row of the positions table
 * refers to it through kVgaForm, and run_position_form hands it to engine::run_form. Two static
 * assertions check the list during the build.
 */
#include "forms/art_check.h"
#include "forms/engine.h"
#include "forms/forms.h"
#include "forms/right_panel.h"
#include "screens/vga.h"

namespace vok {

namespace {

using namespace engine;
using enum White;

constexpr Step kVga[] = {
    tick_boxes(StillCurrent, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{17, 8, Flag::bitmap}, {17, 9, Flag::trace}}),
    text_field(StillCurrent, "LiST aNY oTHeR TYPeS oF VGa aRT THaT YoU Do", {17, 10, Text::othervga, 8}),
    text_field(Set, "DeSCRiBe YoUR GRaPHiCaL STYLe HeRe, 38 CHaRS", {4, 14, Text::gfxstyle, 7}),
    list(Set, "eNTeR aNYTHiNG eLSe We SHoULD KNoW aBoUT YoU HeRe",
         {{4, 18, Text::infoA, 15},
          {4, 19, Text::infoB, 7},
          {4, 20, Text::infoC, 8},
          {4, 21, Text::infoD, 12}}),
    right_panel::groups("LiST aNY oTHeR GRoUPS THaT YoU HaVe BeeN iN        ",
                        Text::prevvgagroupA, Text::prevvgagroupB, Text::prevvgagroupC),
    right_panel::releases(Text::vgarelA, Text::vgarelB, Text::vgarelC),
    right_panel::ideas(Text::vgaideasA, Text::vgaideasB, Text::vgaideasC),
};
// One length for each step, in order; the fifth, 51, is the 43 characters of the groups prompt
// plus its eight trailing spaces.
static_assert(prompt_lengths_are(kVga, {39, 43, 44, 49, 51, 64, 63}));
static_assert(fits_the_art<steps_flaw(screens::kVgaImage, kVga)>());

}  // namespace

// With constinit the span is set before any dynamic initialisation runs.
constinit const std::span<const engine::Step> kVgaForm = kVga;

}  // namespace vok
