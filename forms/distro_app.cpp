#include "forms/art_check.h"
#include "forms/engine.h"
#include "forms/forms.h"
#include "forms/right_panel.h"
#include "screens/distro.h"

namespace vok {

namespace {

using namespace engine;
using enum White;

// Every prompt of this form sets white, the first one too.
constexpr Step kDistro[] = {
    text_field(Set, "eNTeR THe NaMe oF YoUR BBS HeRe, 38 CHaRS MaX", {4, 7, Text::bbsname, 4}),
    // Two numbers a row, the left one first.
    list(Set, "LiST YoUR BBS NUMBeRS HeRe (MaX 4 NUMBeRS)   ",
         {{4, 10, Text::bbsnumA, 12},
          {26, 10, Text::bbsnumB, 12},
          {4, 11, Text::bbsnumC, 8},
          {26, 11, Text::bbsnumD, 8}}),
    text_field(Set, "eNTeR HoW LoNG YoUR BBS HaS BeeN RUNNiNG    ", {4, 15, Text::bbstime, 7}),
    tick_boxes(Set, "USe SPaCe To MaRK, aND eNTeR To MoVe oN ",
               {{9, 19, Flag::hpac}, {14, 20, Flag::shware}, {10, 21, Flag::warez}}),
    text_field(Set, "LiST aNY oTHeR FiLe aRea GRoUPS THaT YoU CaRRY", {30, 19, Text::otherfiles, 15}),
    text_field(Set, "eNTeR HoW MaNY MeGZ oF SToRaGe YoU HaVe HeRe    ", {69, 3, Text::megz, 4}),
    text_field(Set, "eNTeR YoUR BoaRDS oPeNiNG TiMeS HeRe         ", {63, 5, Text::opentime, 12}),
    list(Set, "LiST aNY oTHeR GRoUPS THaT YoU DiSTRo FoR          ",
         {{47, 9, Text::othergroupsA, 8},
          {47, 10, Text::othergroupsB, 7},
          {47, 11, Text::othergroupsC, 15}}),
    tick_boxes(Set, "USe SPaCe To MaRK, aND eNTeR To MoVe oN  ", {{69, 13, Flag::useVokutils}}),
    right_panel::ideas(Text::distroideasA, Text::distroideasB, Text::distroideasC),
};
static_assert(prompt_lengths_are(kDistro, {45, 45, 44, 40, 46, 48, 45, 51, 41, 63}));
static_assert(fits_the_art<steps_flaw(screens::kDistroImage, kDistro)>());

}  // namespace

constinit const std::span<const engine::Step> kDistroForm = kDistro;

}  // namespace vok
