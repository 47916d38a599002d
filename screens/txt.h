// The text file writer form: its title, questions, fields and tick boxes,
// beside the frame and the history panel. Each layer is 25 rows of glyphs,
// then 25 rows of colours, as layer.h says.
#pragma once

#include "screens/frame.h"
#include "screens/panel.h"

namespace vok {

namespace screens {

// clang-format off
inline constexpr Layer kTxt = {
    {{
       //         1         2         3         4         5         6         7         8
       //12345678901234567890123456789012345678901234567890123456789012345678901234567890
        "                                                                                ",  // 1
        "                                                                                ",  // 2
        "    TëXT ƒïLë WRïTëR åPPLïÇåTïöñ                                                ",  // 3
        "                                                                                ",  // 4
        "                                                                                ",  // 5
        "  WHaT KiND oF THiNGS WouLD You WRiTe aBouT                                     ",  // 6
        "                                                                                ",  // 7
        "   DRuGS   : [ ]       PHReaKiNG     : [ ]                                      ",  // 8
        "   HaCKiNG : [ ]       aNaRCHY       : [ ]                                      ",  // 9
        "   RuMouRS : [ ]       GeNeRaL iNFo  : [ ]                                      ",  // 10
        "   LiTS    : [ ]       oTHeR : [         ]                                      ",  // 11
        "                                                                                ",  // 12
        "  WHaT QuaLiFieS You To WRiTe FoR VoK? :                                        ",  // 13
        "                                                                                ",  // 14
        "  [                                      ]                                      ",  // 15
        "  [                                      ]                                      ",  // 16
        "  [                                      ]                                      ",  // 17
        "  [                                      ]                                      ",  // 18
        "  [                                      ]                                      ",  // 19
        "  [                                      ]                                      ",  // 20
        "  [                                      ]                                      ",  // 21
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
        "    4444 4444 444444 44444444444                                                ",  // 3
        "                                                                                ",  // 4
        "                                                                                ",  // 5
        "  7F7F 7F7F 7F 7F7F7F 7F7F7 F7F 7F7F7 F7F7F                                     ",  // 6
        "                                                                                ",  // 7
        "   7F7F7   F FFF       7F7F7F7F7     F FFF                                      ",  // 8
        "   7F7F7F7 F FFF       7F7F7F7       F FFF                                      ",  // 9
        "   7F7F7F7 F FFF       7F7F7F7 F7F7  F FFF                                      ",  // 10
        "   7F7F    F FFF       7F7F7 F FFFFFFFFFFF                                      ",  // 11
        "                                                                                ",  // 12
        "  7F7F 7F7F7F7F7 F7F 7F 7F7F7 F7F 7F7F F                                        ",  // 13
        "                                                                                ",  // 14
        "  FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 15
        "  FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 16
        "  FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 17
        "  FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 18
        "  FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 19
        "  FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 20
        "  FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 21
        "                                                                                ",  // 22
        "                                                                                ",  // 23
        "                                                                                ",  // 24
        "                                                                                ",  // 25
    }},
};
// clang-format on

inline constexpr ScreenImage kTxtImage = compose<kFrame, kPositionFrame, kHistoryPanel, kTxt>();

}  // namespace screens

}  // namespace vok
