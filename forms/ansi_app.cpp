#include "forms/art_check.h"
#include "forms/engine.h"
#include "forms/forms.h"
#include "forms/right_panel.h"
#include "screens/ansi.h"

namespace vok {

namespace {

using namespace engine;
using enum White;

constexpr Step kAnsi[] = {
    tick_boxes(StillCurrent, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{17, 8, Flag::piccies}, {17, 9, Flag::logos}, {17, 10, Flag::otheransi}}),
    text_field(Set, "eNTeR HoW LoNG YoU HaVe BeeN MaKiNG aNSi'S   ", {4, 14, Text::ansitime, 7}),
    list(Set, "LiST aNY BBS'S THaT YoU HaVe DoNe aNSi'S FoR",
         {{4, 18, Text::bbsansiA, 15},
          {4, 19, Text::bbsansiB, 7},
          {4, 20, Text::bbsansiC, 8},
          {4, 21, Text::bbsansiD, 12}}),
    right_panel::groups("LiST aNY oTHeR GRoUPS THaT YoU HaVe BeeN iN   ",
                        Text::prevansigroupA, Text::prevansigroupB, Text::prevansigroupC),
    right_panel::releases(Text::ansireleaseA, Text::ansireleaseB, Text::ansireleaseC),
    right_panel::ideas(Text::ansiideasA, Text::ansiideasB, Text::ansiideasC),
};
static_assert(prompt_lengths_are(kAnsi, {39, 45, 44, 46, 64, 63}));
static_assert(fits_the_art<steps_flaw(screens::kAnsiImage, kAnsi)>());

}  // namespace

constinit const std::span<const engine::Step> kAnsiForm = kAnsi;

}  // namespace vok
