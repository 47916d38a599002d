#include "forms/art_check.h"
#include "forms/engine.h"
#include "forms/forms.h"
#include "forms/right_panel.h"
#include "screens/coder.h"

namespace vok {

namespace {

using namespace engine;
using enum White;

constexpr Step kCoder[] = {
    tick_boxes(StillCurrent, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{17, 8, Flag::basic}, {17, 9, Flag::pasc}, {17, 10, Flag::c}, {17, 11, Flag::asmbl}}),
    text_field(StillCurrent, "eNTeR aNY oTHeR LaNG'S YoU PRoGRaM iN, MaX 25 CHaRS",
               {17, 12, Text::otherlang, 15}),
    text_field(Set, "eNTeR HoW LoNG YoU HaVe BeeN CoDiNG, MaX 7 CHaRS   ",
               {35, 14, Text::codingtime, 7}),
    tick_boxes(Set, "USe SPaCe To MaRK, aND eNTeR To MoVe oN             ",
               {{15, 18, Flag::demos}, {15, 19, Flag::comms}, {15, 20, Flag::cracks}}),
    text_field(StillCurrent, "eNTeR aNY oTHeR aReaS YoU PRoGRaM iN, MaX 27 CHaRS",
               {15, 21, Text::otherprogs, 7}),
    right_panel::groups("LiST aNY oTHeR GRoUPS YoU HaVe oR aRe iN, 3 LiNeS, 32 CHaRS eaCH",
                        Text::prevcodergroupA, Text::prevcodergroupB, Text::prevcodergroupC),
    right_panel::releases(Text::coderreleasesA, Text::coderreleasesB, Text::coderreleasesC),
    right_panel::ideas(Text::coderideasA, Text::coderideasB, Text::coderideasC),
};
static_assert(prompt_lengths_are(kCoder, {39, 51, 51, 52, 50, 64, 64, 63}));
static_assert(fits_the_art<steps_flaw(screens::kCoderImage, kCoder)>());

}  // namespace

constinit const std::span<const engine::Step> kCoderForm = kCoder;

}  // namespace vok
