// The VGA artist form: its title, questions, fields and tick boxes, beside
// the frame and the history panel. Each layer is 25 rows of glyphs, then 25
// rows of colours, as layer.h says.
#pragma once

#include "screens/frame.h"
#include "screens/panel.h"

namespace vok {

namespace screens {

// clang-format off
inline constexpr Layer kVga = {
    {{
       //         1         2         3         4         5         6         7         8
       //12345678901234567890123456789012345678901234567890123456789012345678901234567890
        "                                                                                ",  // 1
        "                                                                                ",  // 2
        "    VGå¬ åRTïST åPPLïÇåTïöñ                                                     ",  // 3
        "     └─                                                                         ",  // 4
        "                                                                                ",  // 5
        "  WHaT GFX FoRMaT Do You uSuaLLY uSe?                                           ",  // 6
        "                                                                                ",  // 7
        "  BiTMaPPeD  : [ ]                                                              ",  // 8
        "  RaYTRaCeD  : [ ]                                                              ",  // 9
        "      oTHeR  : [                         ]                                      ",  // 10
        "                                                                                ",  // 11
        "  WHaT STYLe oF GFX iNTeReSTS You?                                              ",  // 12
        "                                                                                ",  // 13
        "  [                                      ]                                      ",  // 14
        "                                                                                ",  // 15
        "  WHaT eLSe SHouLD We KNoW aBouT You?                                           ",  // 16
        "                                                                                ",  // 17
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
        "    4444 444444 44444444444                                                     ",  // 3
        "     44                                                                         ",  // 4
        "                                                                                ",  // 5
        "  7F7F FFF FFFFFF FF FFF FFFFFFF FFFF                                           ",  // 6
        "                                                                                ",  // 7
        "  7F7F7F7F7  F FFF                                                              ",  // 8
        "  7F7F7F7F7  F FFF                                                              ",  // 9
        "      7F7F7  F FFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 10
        "                                                                                ",  // 11
        "  7F7F 7F7F7 F7 F7F 7F7F7F7F7 F7F7                                              ",  // 12
        "                                                                                ",  // 13
        "  FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 14
        "                                                                                ",  // 15
        "  7F7F 7F7F 7F7F7F 7F 7F7F 7F7F7 F7F7                                           ",  // 16
        "                                                                                ",  // 17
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

inline constexpr ScreenImage kVgaImage = compose<kFrame, kPositionFrame, kHistoryPanel, kVga>();

}  // namespace screens

}  // namespace vok
