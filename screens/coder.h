// The coder form: its title, questions, fields and tick boxes, beside the
// frame and the history panel. Each layer is 25 rows of glyphs, then 25 rows
// of colours, as layer.h says.
#pragma once

#include "screens/frame.h"
#include "screens/panel.h"

namespace vok {

namespace screens {

// clang-format off
inline constexpr Layer kCoder = {
    {{
       //         1         2         3         4         5         6         7         8
       //12345678901234567890123456789012345678901234567890123456789012345678901234567890
        "                                                                                ",  // 1
        "                                                                                ",  // 2
        "    ÇöDëR åPPLïÇåTïöñ                                                           ",  // 3
        "                                                                                ",  // 4
        "                                                                                ",  // 5
        "  WHaT LaNGuaGe(S) Do YoU CoDe?                                                 ",  // 6
        "                                                                                ",  // 7
        "       BaSiC : [ ]                                                              ",  // 8
        "      PaSCaL : [ ]                                                              ",  // 9
        "           C : [ ]                                                              ",  // 10
        "         aSM : [ ]                                                              ",  // 11
        "       oTHeR : [                         ]                                      ",  // 12
        "                                                                                ",  // 13
        "  HoW LoNG HaVe YoU BeeN CoDiNG? [       ]                                      ",  // 14
        "                                                                                ",  // 15
        "  WHaT aRe YouR aReaS oF SPeCiaLTY?                                             ",  // 16
        "                                                                                ",  // 17
        "     DeMoS : [ ]                                                                ",  // 18
        "     CoMMS : [ ]                                                                ",  // 19
        "    CRaCKs : [ ]                                                                ",  // 20
        "     oTHeR : [                           ]                                      ",  // 21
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
        "    44444 44444444444                                                           ",  // 3
        "                                                                                ",  // 4
        "                                                                                ",  // 5
        "  7F7F 7F7F7F7F7F7 F7 F7F 7F7F7                                                 ",  // 6
        "                                                                                ",  // 7
        "       7F7F7 F FFF                                                              ",  // 8
        "      7F7F7F F FFF                                                              ",  // 9
        "           7 F FFF                                                              ",  // 10
        "         7F7 F FFF                                                              ",  // 11
        "       7F7F7 F FFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 12
        "                                                                                ",  // 13
        "  7F7 F7F7 F7F7 F7F 7F7F 7F7F7F7 FFFFFFFFF                                      ",  // 14
        "                                                                                ",  // 15
        "  7F7F 7F7 F7F7 F7F7F 7F 7F7F7F7F7F                                             ",  // 16
        "                                                                                ",  // 17
        "     7F7F7 F FFF                                                                ",  // 18
        "     7F7F7 F FFF                                                                ",  // 19
        "    7F7F7F F FFF                                                                ",  // 20
        "     7F7F7 F FFFFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 21
        "                                                                                ",  // 22
        "                                                                                ",  // 23
        "                                                                                ",  // 24
        "                                                                                ",  // 25
    }},
};
// clang-format on

inline constexpr ScreenImage kCoderImage = compose<kFrame, kPositionFrame, kHistoryPanel, kCoder>();

}  // namespace screens

}  // namespace vok
