// The distribution site: its tick box in the choice of positions, the fields
// its form asks for, the form on its screen image and its section of the
// application file.
#pragma once

#include "positions/position.h"
#include "screens/distro.h"

namespace vok {

namespace distro {

// The words a form and a section are written in, here where they are written.
using namespace engine;
using namespace layout;
using enum White;

// Ticked in the choice of positions.
inline constexpr FlagInfo dist{"dist"};

// The form's tick boxes.
inline constexpr FlagInfo hpac{"hpac"};
inline constexpr FlagInfo shware{"shware"};
inline constexpr FlagInfo warez{"warez"};
inline constexpr FlagInfo useVokutils{"useVokutils"};

// The form's text fields, each with its capacity.
inline constexpr TextInfo bbsname = answer("bbsname", 38);
inline constexpr TextInfo bbsnumA = answer("bbsnumA", 18);
inline constexpr TextInfo bbsnumB = answer("bbsnumB", 16);
inline constexpr TextInfo bbsnumC = answer("bbsnumC", 18);
inline constexpr TextInfo bbsnumD = answer("bbsnumD", 16);
inline constexpr TextInfo bbstime = answer("bbstime", 2);
inline constexpr TextInfo otherfiles = answer("otherfiles", 12);
inline constexpr TextInfo megz = answer("megz", 9);
inline constexpr TextInfo opentime = answer("opentime", 7);
inline constexpr TextInfo othergroupsA = answer("othergroupsA", 31);
inline constexpr TextInfo othergroupsB = answer("othergroupsB", 31);
inline constexpr TextInfo othergroupsC = answer("othergroupsC", 31);
inline constexpr TextInfo distroideasA = answer("distroideasA", 33);
inline constexpr TextInfo distroideasB = answer("distroideasB", 33);
inline constexpr TextInfo distroideasC = answer("distroideasC", 33);

// Every prompt of this form sets white, the first one too.
inline constexpr Step kForm[] = {
    text_field(Set, "eNTeR THe NaMe oF YoUR BBS HeRe, 38 CHaRS MaX", {4, 7, bbsname, RED}),
    // Two numbers a row, the left one first.
    list(Set, "LiST YoUR BBS NUMBeRS HeRe (MaX 4 NUMBeRS)   ",
         {{4, 10, bbsnumA, LIGHTRED},
          {26, 10, bbsnumB, LIGHTRED},
          {4, 11, bbsnumC, DARKGRAY},
          {26, 11, bbsnumD, DARKGRAY}}),
    text_field(Set, "eNTeR HoW LoNG YoUR BBS HaS BeeN RUNNiNG    ", {4, 15, bbstime, LIGHTGRAY}),
    tick_boxes(Set, "USe SPaCe To MaRK, aND eNTeR To MoVe oN ",
               {{9, 19, hpac}, {14, 20, shware}, {10, 21, warez}}),
    text_field(Set, "LiST aNY oTHeR FiLe aRea GRoUPS THaT YoU CaRRY", {30, 19, otherfiles, WHITE}),
    text_field(Set, "eNTeR HoW MaNY MeGZ oF SToRaGe YoU HaVe HeRe    ", {69, 3, megz, RED}),
    text_field(Set, "eNTeR YoUR BoaRDS oPeNiNG TiMeS HeRe         ", {63, 5, opentime, LIGHTRED}),
    list(Set, "LiST aNY oTHeR GRoUPS THaT YoU DiSTRo FoR          ",
         {{47, 9, othergroupsA, DARKGRAY},
          {47, 10, othergroupsB, LIGHTGRAY},
          {47, 11, othergroupsC, WHITE}}),
    tick_boxes(Set, "USe SPaCe To MaRK, aND eNTeR To MoVe oN  ", {{69, 13, useVokutils}}),
    right_panel::ideas(distroideasA, distroideasB, distroideasC),
};
static_assert(prompt_lengths_are(kForm, {45, 45, 44, 40, 46, 48, 45, 51, 41, 63}));

inline constexpr auto kSection = items(
    crlf, lit("Distro site application:"),
    crlf, crlf, lit("Board Name: "), field(bbsname),
    crlf, lines("BBS Numbers:", {bbsnumA, bbsnumB, bbsnumC, bbsnumD}),
    crlf, lit("How long has your BBS been running: "), field(bbstime), lit(" Years"),
    crlf, crlf, lit("In what do you specialise;"), crlf,
    crlf, lit("HPAC : "), yn(hpac),
    crlf, lit("Shareware : "), yn(shware),
    crlf, lit("Warez : "), yn(warez),
    crlf, lit("Other : "), field(otherfiles),
    crlf, crlf, lit("How many megz online: "), field(megz),
    crlf, crlf, lit("Opening times: "), field(opentime),
    crlf, lines("Other groups you distro for:", {othergroupsA, othergroupsB, othergroupsC}),
    crlf, lit("Do you use VoK Utils : "), yn(useVokutils),
    crlf, lines("What ideas do you have for VoK:", {distroideasA, distroideasB, distroideasC}),
    crlf, lit(kSectionEnd));

// Its row in the table of positions.
inline constexpr Position kPosition{.name = "distro",
                                    .flag = dist,
                                    .label = "DiSTRo SiTe",
                                    .word = "distro",
                                    .image_name = "DISTRODATA",
                                    .image = &screens::kDistroImage,
                                    .form = kForm,
                                    .section = kSection};

}  // namespace distro

}  // namespace vok
