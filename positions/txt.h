// The text file writer: its tick box in the choice of positions, the fields its
// form asks for, the form on its screen image and its section of the
// application file.
#pragma once

#include "positions/position.h"
#include "screens/txt.h"

namespace vok {

namespace txt {

// The words a form and a section are written in, here where they are written.
using namespace engine;
using namespace layout;
using enum White;

// Ticked in the choice of positions.
inline constexpr FlagInfo txts{"txts"};

// The form's tick boxes.
inline constexpr FlagInfo drugs{"drugs"};
inline constexpr FlagInfo phreak{"phreak"};
inline constexpr FlagInfo hack{"hack"};
inline constexpr FlagInfo anarchy{"anarchy"};
inline constexpr FlagInfo rumours{"rumours"};
inline constexpr FlagInfo geninfo{"geninfo"};
inline constexpr FlagInfo lits{"lits"};

// The form's text fields, each with its capacity.
inline constexpr TextInfo other = answer("other", 9);
inline constexpr TextInfo qualA = answer("qualA", 38);
inline constexpr TextInfo qualB = answer("qualB", 38);
inline constexpr TextInfo qualC = answer("qualC", 38);
inline constexpr TextInfo qualD = answer("qualD", 38);
inline constexpr TextInfo qualE = answer("qualE", 38);
inline constexpr TextInfo qualF = answer("qualF", 38);
inline constexpr TextInfo qualG = answer("qualG", 38);
inline constexpr TextInfo prevtxtgroupA = answer("prevtxtgroupA", 32);
inline constexpr TextInfo prevtxtgroupB = answer("prevtxtgroupB", 32);
inline constexpr TextInfo prevtxtgroupC = answer("prevtxtgroupC", 32);
inline constexpr TextInfo txtreleaseA = answer("txtreleaseA", 33);
inline constexpr TextInfo txtreleaseB = answer("txtreleaseB", 33);
inline constexpr TextInfo txtreleaseC = answer("txtreleaseC", 33);
inline constexpr TextInfo txtideasA = answer("txtideasA", 33);
inline constexpr TextInfo txtideasB = answer("txtideasB", 33);
inline constexpr TextInfo txtideasC = answer("txtideasC", 33);

// Every prompt of this form sets white, the first one too.
inline constexpr Step kForm[] = {
    // The topic boxes stand in two columns and are visited row by row.
    tick_boxes(Set, "USe SPaCe To MaRK, aND eNTeR To MoVe oN",
               {{15, 8, drugs},
                {41, 8, phreak},
                {15, 9, hack},
                {41, 9, anarchy},
                {15, 10, rumours},
                {41, 10, geninfo},
                {15, 11, lits}}),
    text_field(Set, "eNTeR aNYTHiNG eLSe YoU WiLL WRiTe aBoUT", {33, 11, other, RED}),
    list(Set, "WHaT QUaLiFieS YoU To WRiTe FoR US?      ",
         {{4, 15, qualA, LIGHTRED},
          {4, 16, qualB, DARKGRAY},
          {4, 17, qualC, LIGHTGRAY},
          {4, 18, qualD, WHITE},
          {4, 19, qualE, LIGHTGRAY},
          {4, 20, qualF, DARKGRAY},
          {4, 21, qualG, LIGHTRED}}),
    right_panel::groups("LiST aNY oTHeR GRoUPS THaT YoU HaVe BeeN iN        ",
                        prevtxtgroupA, prevtxtgroupB, prevtxtgroupC),
    right_panel::releases(txtreleaseA, txtreleaseB, txtreleaseC),
    right_panel::ideas(txtideasA, txtideasB, txtideasC),
};
static_assert(prompt_lengths_are(kForm, {39, 40, 41, 51, 64, 63}));

inline constexpr auto kSection = items(
    crlf, lit("Text file writer application :-"),
    crlf, crlf, lit("What kind of things would you write about;"),
    crlf, lit("Drugs : "), yn(drugs),
    crlf, lit("Phreaking : "), yn(phreak),
    crlf, lit("Hacking : "), yn(hack),
    crlf, lit("Anarchy : "), yn(anarchy),
    crlf, lit("Rumours : "), yn(rumours),
    crlf, lit("General Info : "), yn(geninfo),
    crlf, lit("Lits : "), yn(lits),
    crlf, lit("Other : "), field(other),
    crlf, lines("What qualifies you to write for VoK:", {qualA, qualB, qualC, qualD, qualE, qualF, qualG}),
    lines("Other groups you have been in:", {prevtxtgroupA, prevtxtgroupB, prevtxtgroupC}),
    lines("Any of your releases we would know:", {txtreleaseA, txtreleaseB, txtreleaseC}),
    lines("What ideas do you have for VoK:", {txtideasA, txtideasB, txtideasC}),
    crlf, lit(kSectionEnd));

// Its row in the table of positions.
inline constexpr Position kPosition{.name = "txt",
                                    .flag = txts,
                                    .label = "TXTFiLE WRiTeR",
                                    .word = "text",
                                    .image_name = "TXTDATA",
                                    .image = &screens::kTxtImage,
                                    .form = kForm,
                                    .section = kSection};

}  // namespace txt

}  // namespace vok
