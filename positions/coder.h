// The coder: its tick box in the choice of positions, the fields its form asks
// for, the form on its screen image and its section of the application file.
#pragma once

#include "positions/position.h"
#include "screens/coder.h"

namespace vok {

namespace coder {

// The words a form and a section are written in, here where they are written.
using namespace engine;
using namespace layout;
using enum White;

// Ticked in the choice of positions.
inline constexpr FlagInfo cod{"cod"};

// The form's tick boxes.
inline constexpr FlagInfo basic{"basic"};
inline constexpr FlagInfo pasc{"pasc"};
inline constexpr FlagInfo c{"c"};
inline constexpr FlagInfo asmbl{"asmbl"};
inline constexpr FlagInfo demos{"demos"};
inline constexpr FlagInfo comms{"comms"};
inline constexpr FlagInfo cracks{"cracks"};

// The form's text fields, each with its capacity.
inline constexpr TextInfo otherlang = answer("otherlang", 25);
inline constexpr TextInfo codingtime = answer("codingtime", 7);
inline constexpr TextInfo otherprogs = answer("otherprogs", 27);
inline constexpr TextInfo prevcodergroupA = answer("prevcodergroupA", 32);
inline constexpr TextInfo prevcodergroupB = answer("prevcodergroupB", 32);
inline constexpr TextInfo prevcodergroupC = answer("prevcodergroupC", 32);
inline constexpr TextInfo coderreleasesA = answer("coderreleasesA", 33);
inline constexpr TextInfo coderreleasesB = answer("coderreleasesB", 33);
inline constexpr TextInfo coderreleasesC = answer("coderreleasesC", 33);
inline constexpr TextInfo coderideasA = answer("coderideasA", 33);
inline constexpr TextInfo coderideasB = answer("coderideasB", 33);
inline constexpr TextInfo coderideasC = answer("coderideasC", 33);

inline constexpr Step kForm[] = {
    tick_boxes(StillCurrent, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{17, 8, basic}, {17, 9, pasc}, {17, 10, c}, {17, 11, asmbl}}),
    text_field(StillCurrent, "eNTeR aNY oTHeR LaNG'S YoU PRoGRaM iN, MaX 25 CHaRS",
               {17, 12, otherlang, WHITE}),
    text_field(Set, "eNTeR HoW LoNG YoU HaVe BeeN CoDiNG, MaX 7 CHaRS   ",
               {35, 14, codingtime, LIGHTGRAY}),
    tick_boxes(Set, "USe SPaCe To MaRK, aND eNTeR To MoVe oN             ",
               {{15, 18, demos}, {15, 19, comms}, {15, 20, cracks}}),
    text_field(StillCurrent, "eNTeR aNY oTHeR aReaS YoU PRoGRaM iN, MaX 27 CHaRS",
               {15, 21, otherprogs, LIGHTGRAY}),
    right_panel::groups("LiST aNY oTHeR GRoUPS YoU HaVe oR aRe iN, 3 LiNeS, 32 CHaRS eaCH",
                        prevcodergroupA, prevcodergroupB, prevcodergroupC),
    right_panel::releases(coderreleasesA, coderreleasesB, coderreleasesC),
    right_panel::ideas(coderideasA, coderideasB, coderideasC),
};
static_assert(prompt_lengths_are(kForm, {39, 51, 51, 52, 50, 64, 64, 63}));

// The list headings keep a blank before their colons.
inline constexpr auto kSection = items(
    crlf, lit("Coder Application :-"),
    crlf, crlf, lit("Codes in;"),
    crlf, lit("Basic : "), yn(basic),
    crlf, lit("Pascal : "), yn(pasc),
    crlf, lit("C : "), yn(c),
    crlf, lit("Asm : "), yn(asmbl),
    crlf, lit("Other : "), field(otherlang),
    crlf, crlf, lit("Has been coding for: "), field(codingtime),
    crlf, crlf, lit("Areas of speciality;"),
    crlf, lit("Demos : "), yn(demos),
    crlf, lit("Comms : "), yn(comms),
    crlf, lit("Cracks : "), yn(cracks),
    crlf, lit("Other types: "), field(otherprogs),
    crlf, lines("Other groups you have been in :", {prevcodergroupA, prevcodergroupB, prevcodergroupC}),
    lines("Any of your releases we would know :", {coderreleasesA, coderreleasesB, coderreleasesC}),
    lines("Any ideas you have for VoK :", {coderideasA, coderideasB, coderideasC}), crlf, lit(kSectionEnd));

// Its row in the table of positions.
inline constexpr Position kPosition{.name = "coder",
                                    .flag = cod,
                                    .label = "CoDeR",
                                    .word = "coder",
                                    .image_name = "CODERDATA",
                                    .image = &screens::kCoderImage,
                                    .form = kForm,
                                    .section = kSection};

}  // namespace coder

}  // namespace vok
