// The right panel of five position forms: the applicant's previous groups
// and releases. The distribution site form has its own.
#pragma once

#include "screens/layer.h"

namespace vok {

namespace screens {

// clang-format off
inline constexpr Layer kHistoryPanel = {
    {{
       //         1         2         3         4         5         6         7         8
       //12345678901234567890123456789012345678901234567890123456789012345678901234567890
        "                                                                                ",  // 1
        "                                                                                ",  // 2
        "                                             PReViouS GRouPS You HaVe BeeN iN:  ",  // 3
        "                                                                                ",  // 4
        "                                            [                                ]  ",  // 5
        "                                            [                                ]  ",  // 6
        "                                            [                                ]  ",  // 7
        "                                                                                ",  // 8
        "                                            aNY oF YouR ReLeaSeS We WouLD KNoW? ",  // 9
        "                                                                                ",  // 10
        "                                            [                                 ] ",  // 11
        "                                            [                                 ] ",  // 12
        "                                            [                                 ] ",  // 13
        "                                                                                ",  // 14
        "                                                                                ",  // 15
        "                                                                                ",  // 16
        "                                                                                ",  // 17
        "                                                                                ",  // 18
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
        "                                             7F7F7F7F 7F7F7F 7F7 F7F7 F7F7 F7F  ",  // 3
        "                                                                                ",  // 4
        "                                            FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF  ",  // 5
        "                                            FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF  ",  // 6
        "                                            FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF  ",  // 7
        "                                                                                ",  // 8
        "                                            7F7 F7 F7F7 F7F7F7F7 F7 F7F7F 7F7F7 ",  // 9
        "                                                                                ",  // 10
        "                                            FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF ",  // 11
        "                                            FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF ",  // 12
        "                                            FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF ",  // 13
        "                                                                                ",  // 14
        "                                                                                ",  // 15
        "                                                                                ",  // 16
        "                                                                                ",  // 17
        "                                                                                ",  // 18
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

}  // namespace screens

}  // namespace vok
