// The musician: its tick box in the choice of positions, the fields its form
// asks for, the form on its screen image and its section of the application
// file.
#pragma once

#include "positions/position.h"
#include "screens/musician.h"

namespace vok {

namespace musician {

// The words a form and a section are written in, here where they are written.
using namespace engine;
using namespace layout;
using enum White;

// Ticked in the choice of positions.
inline constexpr FlagInfo mus{"mus"};

// The form's tick boxes.
inline constexpr FlagInfo midiform{"midiform"};
inline constexpr FlagInfo modform{"modform"};
inline constexpr FlagInfo otherform{"otherform"};

// The form's text fields, each with its capacity.
inline constexpr TextInfo musictaste = answer("musictaste", 38);
inline constexpr TextInfo musictime = answer("musictime", 38);
inline constexpr TextInfo prevmusogroupA = answer("prevmusogroupA", 32);
inline constexpr TextInfo prevmusogroupB = answer("prevmusogroupB", 32);
inline constexpr TextInfo prevmusogroupC = answer("prevmusogroupC", 32);
inline constexpr TextInfo prevmusoreleaseA = answer("prevmusoreleaseA", 33);
inline constexpr TextInfo prevmusoreleaseB = answer("prevmusoreleaseB", 33);
inline constexpr TextInfo prevmusoreleaseC = answer("prevmusoreleaseC", 33);
inline constexpr TextInfo musoideasA = answer("musoideasA", 33);
inline constexpr TextInfo musoideasB = answer("musoideasB", 33);
inline constexpr TextInfo musoideasC = answer("musoideasC", 33);

inline constexpr Step kForm[] = {
    tick_boxes(StillCurrent, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{17, 8, midiform}, {17, 9, modform}, {17, 10, otherform}}),
    text_field(StillCurrent, "eNTeR a BRieF DeSC oF YoUR TaSTe iN MUSiC, MaX 38 CHaRS",
               {4, 14, musictaste, LIGHTGRAY}),
    text_field(Set, "eNTeR HoW LoNG YoU HaVe BeeN WRiTiNG MUSiC             ",
               {4, 18, musictime, WHITE}),
    right_panel::groups("LiST aNY oTHeR GRoUPS YoU HaVe oR aRe iN, 3 LiNeS, 32 CHaRS eaCH",
                        prevmusogroupA, prevmusogroupB, prevmusogroupC),
    right_panel::releases(prevmusoreleaseA, prevmusoreleaseB, prevmusoreleaseC),
    right_panel::ideas(musoideasA, musoideasB, musoideasC),
};
static_assert(prompt_lengths_are(kForm, {39, 55, 55, 64, 64, 63}));

inline constexpr auto kSection = items(
    crlf, lit("Musician Application :-"),
    crlf, crlf, lit("Music Format;"),
    crlf, lit("Midi : "), yn(midiform),
    crlf, lit("Mod : "), yn(modform),
    crlf, lit("Other : "), yn(otherform),
    crlf, crlf, lit("What kind of music do you like: "), field(musictaste),
    crlf, crlf, lit("How long have you been writing music: "), field(musictime),
    crlf, lines("Any previous groups you have been in:", {prevmusogroupA, prevmusogroupB, prevmusogroupC}),
    lines("Any of your releases we would know:", {prevmusoreleaseA, prevmusoreleaseB, prevmusoreleaseC}),
    lines("What ideas do you have for VoK:", {musoideasA, musoideasB, musoideasC}),
    crlf, lit(kSectionEnd));

// Its row in the table of positions.
inline constexpr Position kPosition{.name = "musician",
                                    .flag = mus,
                                    .label = "MuSiCiaN",
                                    .word = "musician",
                                    .image_name = "MUSICDATA",
                                    .image = &screens::kMusicianImage,
                                    .form = kForm,
                                    .section = kSection};

}  // namespace musician

}  // namespace vok
