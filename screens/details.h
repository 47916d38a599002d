// The personal details beside the frame, the group's contact lines, and room
// on the left for the choice of positions, which the table of positions
// letters in. Each layer is 25 rows of glyphs, then 25 rows of
// colours, as layer.h says.
#pragma once

#include "screens/choice.h"
#include "screens/frame.h"

namespace vok {

namespace screens {

// clang-format off
inline constexpr Layer kDetails = {
    {{
       //         1         2         3         4         5         6         7         8
       //12345678901234567890123456789012345678901234567890123456789012345678901234567890
        "                                                                                ",  // 1
        "                                                                                ",  // 2
        "    YouR NaMe : [                        ]    iN oRDeR To Be CoNSiDeReD AS a    ",  // 3
        "  YouR HaNDLe : [                        ]  MeMBeR OF VoK You *MuST* SeND uS aN ",  // 4
        "    YouR aGe  : [  ]                         eXaMPLe oF YouR WoRK. aPPLiCaTioNS ",  // 5
        "  VoiCe NuMBeR :[                        ]  WiTHouT eXaMPLeS WiLL Be DiSCaRDeD  ",  // 6
        "                                            iMMeDiaTeLY.  SySoPs WiSHiNG To     ",  // 7
        "        PoSiTioN You aRe aPPLYiNG FoR       BeCoMe a DiSTRo *MuST* SeND FuLL    ",  // 8
        "                                             DeTaiLS aBouT THeiR BoaRD. aDDReSS ",  // 9
        "                                               aNY FuRTHeR CoRReSPoNDeNCe To    ",  // 10
        "                                                                                ",  // 11
        "                                                                                ",  // 12
        "                                                                                ",  // 13
        "                                                                                ",  // 14
        "                                             CoMPLeTe THiS aPPLiCaTioN FoRM     ",  // 15
        "                                             aND uPLoaD iT To:                  ",  // 16
        "                                                                                ",  // 17
        "                                             oR iNTeRNeT:                       ",  // 18
        "                                                                                ",  // 19
        "                                                                                ",  // 20
        "                                                                                ",  // 21
        "                                                                                ",  // 22
        "                                                                                ",  // 23
        "                                                                                ",  // 24
        "                                                                                ",  // 25
    }},
    {{
       //         1         2         3         4         5         6         7         8
       //12345678901234567890123456789012345678901234567890123456789012345678901234567890
        "                                                                                ",  // 1
        "                                                                                ",  // 2
        "    7F7F 7F7F F FFFFFFFFFFFFFFFFFFFFFFFFFF    7F 7F7F7 F7 F7 F7F7F7F7F7 F7 F    ",  // 3
        "  7F7F 7F7F7F F FFFFFFFFFFFFFFFFFFFFFFFFFF  7F7F7F 7F 7F7 F7F 7F7F7F 7F7F 7F 7F ",  // 4
        "    7F7F 7F7  F FFFF                         7F7F7F7 F7 F7F7 F7F7F 7F7F7F7F7F7F ",  // 5
        "  7F7F7 F7F7F7 FFFFFFFFFFFFFFFFFFFFFFFFFFF  7F7F7F7 F7F7F7F7 F7F7 F7 F7F7F7F7F  ",  // 6
        "                                            7F7F7F7F7F7F  7F7F7F 7F7F7F7 F7     ",  // 7
        "        7F7F7F7F 7F7 F7F 7F7F7F7F 7F7       7F7F7F 7 F7F7F7 F7F7F7 F7F7 F7F7    ",  // 8
        "                                             7F7F7F7 F7F7F 7F7F7 F7F7F7 F7F7F7F ",  // 9
        "                                               7F7 F7F7F7F 7F7F7F7F7F7F7F 7F    ",  // 10
        "                                                                                ",  // 11
        "                                                                                ",  // 12
        "                                                                                ",  // 13
        "                                                                                ",  // 14
        "                                             7F7F7F7F 7F7F 7F7F7F7F7F7 F7F7     ",  // 15
        "                                             7F7 F7F7F7 F7 F7F                  ",  // 16
        "                                                                                ",  // 17
        "                                             7F 7F7F7F7FF                       ",  // 18
        "                                                                                ",  // 19
        "                                                                                ",  // 20
        "                                                                                ",  // 21
        "                                                                                ",  // 22
        "                                                                                ",  // 23
        "                                                                                ",  // 24
        "                                                                                ",  // 25
    }},
};
// clang-format on

// Where applicants reach the group. A group handing the program out puts its
// own here: each line must fit its columns, and is lettered in the screen's
// grey and white.
inline constexpr Lettering kBoardContact{11, 48, 76, "NoBoDY aT THe VoK eXaMPLe BBS"};
inline constexpr Lettering kMailContact{13, 49, 72, "NoBoDY@BoaRD.eXaMPLe.oRG"};
inline constexpr Lettering kUploadBoard{17, 48, 77, "eXaMPLe BBS, +1 (555) 555-0142"};
inline constexpr Lettering kUploadMail{19, 45, 71, "VoKaPPLiCaTioNS@eXaMPLe.CoM"};

// The whole screen with `choice` lettered in.
template <const ChoiceLabels& choice>
inline constexpr ScreenImage kDetailsImage = compose<kFrame, kDetailsFrame, kDetails, kBoardContact,
                                                    kMailContact, kUploadBoard, kUploadMail, choice>();

// The screen with no choice at all, for checking the details' own fields.
inline constexpr ChoiceLabels kNoChoice{};

}  // namespace screens

}  // namespace vok
