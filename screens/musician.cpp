// The musician form. What the form adds to the frame.
#include "frame.h"
#include "screens.h"

namespace {

using screens::Layer;

// clang-format off
constexpr Layer kMusician = {
    {{
       //         1         2         3         4         5         6         7         8
       //12345678901234567890123456789012345678901234567890123456789012345678901234567890
        "                                                                                ",  // 1
        "                                                                                ",  // 2
        "    MüSïÇïåñS åPPLïÇåTïöñ                    PReViouS GRouPS You HaVe BeeN iN:  ",  // 3
        "                                                                                ",  // 4
        "                                            [                                ]  ",  // 5
        "  WHaT MuSiC FoRMaT Do You uSuaLLY uSe?     [                                ]  ",  // 6
        "                                            [                                ]  ",  // 7
        "       MiDi  : [ ]                                                              ",  // 8
        "        MoD  : [ ]                          aNY oF YouR ReLeaSeS We WouLD KNoW? ",  // 9
        "      oTHeR  : [ ]                                                              ",  // 10
        "                                            [                                 ] ",  // 11
        "  WHaT KiND oF MuSiC Do You LiKe?           [                                 ] ",  // 12
        "                                            [                                 ] ",  // 13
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
        "    444444444 44444444444                    7F7F7F7F 7F7F7F 7F7 F7F7 F7F7 F7F  ",  // 3
        "                                                                                ",  // 4
        "                                            FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF  ",  // 5
        "  7F7F 7F7F7 F7F7F7 F7 F7F 7F7F7F7 F7F7     FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF  ",  // 6
        "                                            FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF  ",  // 7
        "       7F7F  F FFF                                                              ",  // 8
        "        7F7  F FFF                          7F7 F7 F7F7 F7F7F7F7 F7 F7F7F 7F7F7 ",  // 9
        "      7F7F7  F FFF                                                              ",  // 10
        "                                            FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF ",  // 11
        "  7F7F 7F7F 7F 7F7F7 F7 F7F 7F7F7           FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF ",  // 12
        "                                            FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF ",  // 13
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

}  // namespace

const ScreenImage MUSICDATA = screens::compose<screens::kFrame, screens::kPositionFrame, kMusician>();
