#include "forms/art_check.h"
#include "forms/engine.h"
#include "forms/forms.h"
#include "forms/right_panel.h"
#include "screens/musician.h"

namespace vok {

namespace {

using namespace engine;
using enum White;

constexpr Step kMusician[] = {
    tick_boxes(StillCurrent, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{17, 8, Flag::midiform}, {17, 9, Flag::modform}, {17, 10, Flag::otherform}}),
    text_field(StillCurrent, "eNTeR a BRieF DeSC oF YoUR TaSTe iN MUSiC, MaX 38 CHaRS",
               {4, 14, Text::musictaste, 7}),
    text_field(Set, "eNTeR HoW LoNG YoU HaVe BeeN WRiTiNG MUSiC             ",
               {4, 18, Text::musictime, 15}),
    right_panel::groups("LiST aNY oTHeR GRoUPS YoU HaVe oR aRe iN, 3 LiNeS, 32 CHaRS eaCH",
                        Text::prevmusogroupA, Text::prevmusogroupB, Text::prevmusogroupC),
    right_panel::releases(Text::prevmusoreleaseA, Text::prevmusoreleaseB, Text::prevmusoreleaseC),
    right_panel::ideas(Text::musoideasA, Text::musoideasB, Text::musoideasC),
};
static_assert(prompt_lengths_are(kMusician, {39, 55, 55, 64, 64, 63}));
static_assert(fits_the_art<steps_flaw(screens::kMusicianImage, kMusician)>());

}  // namespace

constinit const std::span<const engine::Step> kMusicianForm = kMusician;

}  // namespace vok
