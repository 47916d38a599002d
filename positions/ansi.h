// The ANSI artist: its tick box in the choice of positions, the fields its form
// asks for, the form on its screen image and its section of the application
// file.
#pragma once

#include "positions/position.h"
#include "screens/ansi.h"

namespace vok {

namespace ansi {

// The words a form and a section are written in, here where they are written.
using namespace engine;
using namespace layout;
using enum White;

// Ticked in the choice of positions.
inline constexpr FlagInfo ans{"ans"};

// The form's tick boxes.
inline constexpr FlagInfo piccies{"piccies"};
inline constexpr FlagInfo logos{"logos"};
inline constexpr FlagInfo otheransi{"otheransi"};

// The form's text fields, each with its capacity.
inline constexpr TextInfo ansitime = answer("ansitime", 38);
inline constexpr TextInfo bbsansiA = answer("bbsansiA", 38);
inline constexpr TextInfo bbsansiB = answer("bbsansiB", 38);
inline constexpr TextInfo bbsansiC = answer("bbsansiC", 38);
inline constexpr TextInfo bbsansiD = answer("bbsansiD", 38);
inline constexpr TextInfo prevansigroupA = answer("prevansigroupA", 32);
inline constexpr TextInfo prevansigroupB = answer("prevansigroupB", 32);
inline constexpr TextInfo prevansigroupC = answer("prevansigroupC", 32);
inline constexpr TextInfo ansireleaseA = answer("ansireleaseA", 33);
inline constexpr TextInfo ansireleaseB = answer("ansireleaseB", 33);
inline constexpr TextInfo ansireleaseC = answer("ansireleaseC", 33);
inline constexpr TextInfo ansiideasA = answer("ansiideasA", 33);
inline constexpr TextInfo ansiideasB = answer("ansiideasB", 33);
inline constexpr TextInfo ansiideasC = answer("ansiideasC", 33);

inline constexpr Step kForm[] = {
    tick_boxes(StillCurrent, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{17, 8, piccies}, {17, 9, logos}, {17, 10, otheransi}}),
    text_field(Set, "eNTeR HoW LoNG YoU HaVe BeeN MaKiNG aNSi'S   ", {4, 14, ansitime, LIGHTGRAY}),
    list(Set, "LiST aNY BBS'S THaT YoU HaVe DoNe aNSi'S FoR",
         {{4, 18, bbsansiA, WHITE},
          {4, 19, bbsansiB, LIGHTGRAY},
          {4, 20, bbsansiC, DARKGRAY},
          {4, 21, bbsansiD, LIGHTRED}}),
    right_panel::groups("LiST aNY oTHeR GRoUPS THaT YoU HaVe BeeN iN   ",
                        prevansigroupA, prevansigroupB, prevansigroupC),
    right_panel::releases(ansireleaseA, ansireleaseB, ansireleaseC),
    right_panel::ideas(ansiideasA, ansiideasB, ansiideasC),
};
static_assert(prompt_lengths_are(kForm, {39, 45, 44, 46, 64, 63}));

inline constexpr auto kSection = items(
    crlf, lit("Ansi Artist Application :-"),
    crlf, crlf, lit("What is your preferred style;"),
    crlf, lit("Pictures : "), yn(piccies),
    crlf, lit("Logos : "), yn(logos),
    crlf, lit("Other : "), yn(otheransi),
    crlf, crlf, lit("How long have you been making Ansi Art: "), field(ansitime),
    crlf, lines("Any boards you have done Ansi's for:", {bbsansiA, bbsansiB, bbsansiC, bbsansiD}),
    lines("Any previous groups you have been in:", {prevansigroupA, prevansigroupB, prevansigroupC}),
    lines("Any of your releases we would know:", {ansireleaseA, ansireleaseB, ansireleaseC}),
    lines("What ideas do you have for VoK:", {ansiideasA, ansiideasB, ansiideasC}),
    crlf, lit(kSectionEnd));

// Its row in the table of positions.
inline constexpr Position kPosition{.name = "ansi",
                                    .flag = ans,
                                    .label = "aNSi aRTiST",
                                    .word = "ANSI",
                                    .image_name = "ANSIDATA",
                                    .image = &screens::kAnsiImage,
                                    .form = kForm,
                                    .section = kSection};

}  // namespace ansi

}  // namespace vok
