// The musician form: its title, questions, fields and tick boxes, beside the
// frame and the history panel. Each layer is 25 rows of glyphs, then 25 rows
// of colours, as layer.h says.
#pragma once

#include "screens/frame.h"
#include "screens/panel.h"

namespace vok {

namespace screens {

// clang-format off
inline constexpr Layer kMusician = {
    {{
       //         1         2         3         4         5         6         7         8
       //12345678901234567890123456789012345678901234567890123456789012345678901234567890
        "                                                                                ",  // 1
        "                                                                                ",  // 2
        "    MüSïÇïåñS åPPLïÇåTïöñ                                                       ",  // 3
        "                                                                                ",  // 4
        "                                                                                ",  // 5
        "  WHaT MuSiC FoRMaT Do You uSuaLLY uSe?                                         ",  // 6
        "                                                                                ",  // 7
        "       MiDi  : [ ]                                                              ",  // 8
        "        MoD  : [ ]                                                              ",  // 9
        "      oTHeR  : [ ]                                                              ",  // 10
        "                                                                                ",  // 11
        "  WHaT KiND oF MuSiC Do You LiKe?                                               ",  // 12
        "                                                                                ",  // 13
        "  [                                      ]                                      ",  // 14
        "                                                                                ",  // 15
        "  HoW LoNG HaVe You BeeN WRiTiNG MuSiC?                                         ",  // 16
        "                                                                                ",  // 17
        "  [                                      ]                                      ",  // 18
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
        "    444444444 44444444444                                                       ",  // 3
        "                                                                                ",  // 4
        "                                                                                ",  // 5
        "  7F7F 7F7F7 F7F7F7 F7 F7F 7F7F7F7 F7F7                                         ",  // 6
        "                                                                                ",  // 7
        "       7F7F  F FFF                                                              ",  // 8
        "        7F7  F FFF                                                              ",  // 9
        "      7F7F7  F FFF                                                              ",  // 10
        "                                                                                ",  // 11
        "  7F7F 7F7F 7F 7F7F7 F7 F7F 7F7F7                                               ",  // 12
        "                                                                                ",  // 13
        "  FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 14
        "                                                                                ",  // 15
        "  7F7 F7F7 F7F7 F7F 7F7F 7F7F7F7 F7F7F7                                         ",  // 16
        "                                                                                ",  // 17
        "  FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF                                      ",  // 18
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

inline constexpr ScreenImage kMusicianImage = compose<kFrame, kPositionFrame, kHistoryPanel, kMusician>();

}  // namespace screens

}  // namespace vok
