// The VGA artist: its tick box in the choice of positions, the fields its form
// asks for, the form on its screen image and its section of the application
// file.
#pragma once

#include "positions/position.h"
#include "screens/vga.h"

namespace vok {

namespace vga {

// The words a form and a section are written in, here where they are written.
using namespace engine;
using namespace layout;
using enum White;

// Ticked in the choice of positions.
inline constexpr FlagInfo vgag{"vgag"};

// The form's tick boxes.
inline constexpr FlagInfo bitmap{"bitmap"};
inline constexpr FlagInfo trace{"trace"};

// The form's text fields, each with its capacity.
inline constexpr TextInfo othervga = answer("othervga", 25);
inline constexpr TextInfo gfxstyle = answer("gfxstyle", 38);
inline constexpr TextInfo infoA = answer("infoA", 38);
inline constexpr TextInfo infoB = answer("infoB", 38);
inline constexpr TextInfo infoC = answer("infoC", 38);
inline constexpr TextInfo infoD = answer("infoD", 38);
inline constexpr TextInfo prevvgagroupA = answer("prevvgagroupA", 32);
inline constexpr TextInfo prevvgagroupB = answer("prevvgagroupB", 32);
inline constexpr TextInfo prevvgagroupC = answer("prevvgagroupC", 32);
inline constexpr TextInfo vgarelA = answer("vgarelA", 33);
inline constexpr TextInfo vgarelB = answer("vgarelB", 33);
inline constexpr TextInfo vgarelC = answer("vgarelC", 33);
inline constexpr TextInfo vgaideasA = answer("vgaideasA", 33);
inline constexpr TextInfo vgaideasB = answer("vgaideasB", 33);
inline constexpr TextInfo vgaideasC = answer("vgaideasC", 33);

inline constexpr Step kForm[] = {
    tick_boxes(StillCurrent, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{17, 8, bitmap}, {17, 9, trace}}),
    text_field(StillCurrent, "LiST aNY oTHeR TYPeS oF VGa aRT THaT YoU Do", {17, 10, othervga, DARKGRAY}),
    text_field(Set, "DeSCRiBe YoUR GRaPHiCaL STYLe HeRe, 38 CHaRS", {4, 14, gfxstyle, LIGHTGRAY}),
    list(Set, "eNTeR aNYTHiNG eLSe We SHoULD KNoW aBoUT YoU HeRe",
         {{4, 18, infoA, WHITE},
          {4, 19, infoB, LIGHTGRAY},
          {4, 20, infoC, DARKGRAY},
          {4, 21, infoD, LIGHTRED}}),
    right_panel::groups("LiST aNY oTHeR GRoUPS THaT YoU HaVe BeeN iN        ",
                        prevvgagroupA, prevvgagroupB, prevvgagroupC),
    right_panel::releases(vgarelA, vgarelB, vgarelC),
    right_panel::ideas(vgaideasA, vgaideasB, vgaideasC),
};
static_assert(prompt_lengths_are(kForm, {39, 43, 44, 49, 51, 64, 63}));

// The title has a lower-case "application" and no " :-".
inline constexpr auto kSection = items(
    crlf, lit("Vga Artist application"),
    crlf, crlf, lit("What gfx format do you normally use;"),
    crlf, lit("BitMapped : "), yn(bitmap),
    crlf, lit("RayTraced : "), yn(trace),
    crlf, lit("Other : "), field(othervga),
    crlf, crlf, lit("What style of gfx interests you: "), field(gfxstyle),
    crlf, lines("What else should we know about you:", {infoA, infoB, infoC, infoD}),
    lines("Previous groups you have been in:", {prevvgagroupA, prevvgagroupB, prevvgagroupC}),
    lines("Any of your releases we would know:", {vgarelA, vgarelB, vgarelC}),
    lines("What ideas do you have for VoK:", {vgaideasA, vgaideasB, vgaideasC}),
    crlf, lit(kSectionEnd));

// Its row in the table of positions.
inline constexpr Position kPosition{.name = "vga",
                                    .flag = vgag,
                                    .label = "VGa aRTiST",
                                    .word = "VGA",
                                    .image_name = "VGADATA",
                                    .image = &screens::kVgaImage,
                                    .form = kForm,
                                    .section = kSection};

}  // namespace vga

}  // namespace vok
