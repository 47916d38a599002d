// The distribution site form: its title, questions, fields and tick boxes,
// beside the frame. Each layer is 25 rows of glyphs, then 25 rows of
// colours, as layer.h says.
#pragma once

#include "screens/frame.h"

namespace vok {

namespace screens {

// clang-format off
inline constexpr Layer kDistro = {
    {{
       //         1         2         3         4         5         6         7         8
       //12345678901234567890123456789012345678901234567890123456789012345678901234567890
        "                                                                                ",  // 1
        "                                                                                ",  // 2
        "    DïSTRö åPPLïÇåTïöñ                       HoW MaNY MeGS oNLiNe? [         ]  ",  // 3
        "                                                                                ",  // 4
        "                                             oPeNiNG TiMeS : [       ]          ",  // 5
        "  WHaT iS THe NaMe oF YouR BoaRD?                                               ",  // 6
        "  [                                      ]   oTHeR GRouPS You aRe DiSTRo FoR:   ",  // 7
        "                                                                                ",  // 8
        "  WHaT iS/aRe THe NuMBeR(S) oF YouR BoaRD?   [                               ]  ",  // 9
        "  [                  ]  [                ]   [                               ]  ",  // 10
        "  [                  ]  [                ]   [                               ]  ",  // 11
        "                                                                                ",  // 12
        "                                             Do You uSe VoK uTiLS? [ ]          ",  // 13
        "  HoW LoNG HaS YouR BoaRD BeeN RuNNiNG?                                         ",  // 14
        "  [  ]YR                                                                        ",  // 15
        "                                                                                ",  // 16
        "  iN WHaT Do You SPeCiaLiSe?                                                    ",  // 17
        "                                                                                ",  // 18
        "  HPaC [ ]            oTHeR [            ]                                      ",  // 19
        "  SHaReWaRe [ ]                                                                 ",  // 20
        "  WaReZ [ ]                                                                     ",  // 21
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
        "    444444 44444444444                       7F7 F7F7 F7F7 F7F7F7F FFFFFFFFFFF  ",  // 3
        "                                                                                ",  // 4
        "                                             7F7F7F7 F7F7F F FFFFFFFFF          ",  // 5
        "  7F7F 7F 7F7 F7F7 F7 F7F7 F7F7F7                                               ",  // 6
        "  FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF   7F7F7 F7F7F7 F7F 7F7 F7F7F7 F7FF   ",  // 7
        "                                                                                ",  // 8
        "  7F7F 7F7F7F 7F7 F7F7F7F7F 7F 7F7F 7F7F7F   FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF  ",  // 9
        "  FFFFFFFFFFFFFFFFFFFF  FFFFFFFFFFFFFFFFFF   FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF  ",  // 10
        "  FFFFFFFFFFFFFFFFFFFF  FFFFFFFFFFFFFFFFFF   FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF  ",  // 11
        "                                                                                ",  // 12
        "                                             7F 7F7 F7F 7F7 F7F7F7 FFF          ",  // 13
        "  7F7 F7F7 F7F 7F7F 7F7F7 F7F7 F7F7F7F7                                         ",  // 14
        "  FFFF7F                                                                        ",  // 15
        "                                                                                ",  // 16
        "  7F 7F7F 7F 7F7 F7F7F7F7F7F                                                    ",  // 17
        "                                                                                ",  // 18
        "  7F7F FFF            7F7F7 FFFFFFFFFFFFFF                                      ",  // 19
        "  7F7F7F7F7 FFF                                                                 ",  // 20
        "  7F7F7 FFF                                                                     ",  // 21
        "                                                                                ",  // 22
        "                                                                                ",  // 23
        "                                                                                ",  // 24
        "                                                                                ",  // 25
    }},
};
// clang-format on

inline constexpr ScreenImage kDistroImage = compose<kFrame, kPositionFrame, kDistro>();

}  // namespace screens

}  // namespace vok
