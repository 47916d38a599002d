#include "forms/art_check.h"
#include "forms/engine.h"
#include "forms/forms.h"
#include "forms/right_panel.h"
#include "screens/txt.h"

namespace vok {

namespace {

using namespace engine;
using enum White;

// Every prompt of this form sets white, the first one too.
constexpr Step kTxt[] = {
    // The topic boxes stand in two columns and are visited row by row.
    tick_boxes(Set, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{15, 8, Flag::drugs},
                {41, 8, Flag::phreak},
                {15, 9, Flag::hack},
                {41, 9, Flag::anarchy},
                {15, 10, Flag::rumours},
                {41, 10, Flag::geninfo},
                {15, 11, Flag::lits}}),
    text_field(Set, "eNTeR aNYTHiNG eLSe YoU WiLL WRiTe aBoUT", {33, 11, Text::other, 4}),
    list(Set, "WHaT QUaLiFieS YoU To WRiTe FoR US?      ",
         {{4, 15, Text::qualA, 12},
          {4, 16, Text::qualB, 8},
          {4, 17, Text::qualC, 7},
          {4, 18, Text::qualD, 15},
          {4, 19, Text::qualE, 7},
          {4, 20, Text::qualF, 8},
          {4, 21, Text::qualG, 12}}),
    right_panel::groups("LiST aNY oTHeR GRoUPS THaT YoU HaVe BeeN iN        ",
                        Text::prevtxtgroupA, Text::prevtxtgroupB, Text::prevtxtgroupC),
    right_panel::releases(Text::txtreleaseA, Text::txtreleaseB, Text::txtreleaseC),
    right_panel::ideas(Text::txtideasA, Text::txtideasB, Text::txtideasC),
};
static_assert(prompt_lengths_are(kTxt, {39, 40, 41, 51, 64, 63}));
static_assert(fits_the_art<steps_flaw(screens::kTxtImage, kTxt)>());

}  // namespace

constinit const std::span<const engine::Step> kTxtForm = kTxt;

}  // namespace vok
