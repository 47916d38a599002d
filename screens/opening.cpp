// The intro: slogan, the shaded VoK logo, title and credits; it has no frame.
// 25 rows of glyphs, then 25 rows of colours, as layer.h says: the logo's
// letters are light red on red (r) at their upper left and dark grey on red
// (d) at their lower right, trimmed with half blocks on black.
#include "screens/layer.h"
#include "screens/screens.h"

namespace vok {

namespace {

using screens::Layer;

// clang-format off
constexpr Layer kOpening = {
    {{
       //         1         2         3         4         5         6         7         8
       //12345678901234567890123456789012345678901234567890123456789012345678901234567890
        "                                                                                ",  // 1
        "                   VoK - THe HoTTeST GoTHiC GRouP iN eXiSTeNCe                  ",  // 2
        "                                                                                ",  // 3
        "                                                                                ",  // 4
        "                                                                                ",  // 5
        "                                                                                ",  // 6
        "                    ███▓       ░░▒  ▄█▓▒ ░▄  ███▓        ░░▒                    ",  // 7
        "                    ▐█▓▓▒     ░░▒▌  █▓▒░ ░▒  ██▓▓     ▄ ░░▒▌                    ",  // 8
        "                     ▓▓▒▒    ░░▒▒   █▒▌▀▐▒▓  █▓▓▒    ▄░░▒▒                      ",  // 9
        "                     ▐▒░░   ░▒▒▓▌   ▓▒▌█▐▒█  ▓▓▒▒   ▄░░▒▒                       ",  // 10
        "                      ░░    ▒▒▓▓    ▒░▌█▐▓█  ▒▒░░▄  ░░▒                         ",  // 11
        "                      ▐  ░░▌▒▓▓█▌   ▒░▌█▐██  ▒░░  ░░▒▒                          ",  // 12
        "                        ░░▒▒▓▓█     ░ ▌█▐██  ░░  ▀░▒▒▓▓                         ",  // 13
        "                       ▐░▒▒▓▓█▌     ░░▌▄▐██  ░  ░   ▀▓███                       ",  // 14
        "                        ▒▓▓███       ░▒▓███   ░░░    ▀████                      ",  // 15
        "                        ▐▓███▌      ▀▒▓███▀  ░░▒▒     ▀█████                    ",  // 16
        "                                                                                ",  // 17
        "                            -=≡ VoK aPPLiCaTioN ≡=-                             ",  // 18
        "                         -=≡ CoDiNG By VoK DeV TeaM ≡=-                         ",  // 19
        "                           -=≡ aRT By VoK aRTiSTS ≡=-                           ",  // 20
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
        "                   CCC 8 CCC CCCCCCC CCCCCC CCCCC CC CCCCCCCCC                  ",  // 2
        "                                                                                ",  // 3
        "                                                                                ",  // 4
        "                                                                                ",  // 5
        "                                                                                ",  // 6
        "                    rrrr      rddd  4rrrrd8  rrrr      rrddd                    ",  // 7
        "                    4rrrr    rddd8  rrrrrdd  rrrr     4rddd8                    ",  // 8
        "                     rrrr    dddd   rr448dd  rrrr    4dddd                      ",  // 9
        "                     4rrrr  dddd8   rr408dd  rrrr   4dddd                       ",  // 10
        "                      rrrr  dddd    rr408dd  rrrr4rrddd                         ",  // 11
        "                      4rrdd8dddd8   rr408dd  rrrrrdddd                          ",  // 12
        "                       rddddddd     rr808dd  rrrr4ddddd                         ",  // 13
        "                       8dddddd8     rd888dd  rrrd   4dddd                       ",  // 14
        "                        dddddd      rdddddd  rddd    4dddd                      ",  // 15
        "                        8dddd8      4ddddd4  dddd     4ddddd                    ",  // 16
        "                                                                                ",  // 17
        "                            84C CCC C4444448888 C48                             ",  // 18
        "                         84C CCCCCC 44 444 488 8888 C48                         ",  // 19
        "                           84C CCC CC 444 4888888 C48                           ",  // 20
        "                                                                                ",  // 21
        "                                                                                ",  // 22
        "                                                                                ",  // 23
        "                                                                                ",  // 24
        "                                                                                ",  // 25
    }},
};
// clang-format on

}  // namespace

// With a single layer, each flaw is reported as part 1 and no cell can be drawn twice. At row 7,
// column 21 a full block coloured r becomes bytes 1000 and 1001 of the image, 0xDB and 0x4C. Some
// blanks are part of the logo: at row 13, column 24 the glyph is a space but its colour is r, so
// the cell is drawn as 0x20 with 0x4C and shows solid red. Clearing that colour character would
// still build, but would leave a black hole in the letter, since undrawn cells become blanks with
// colour 0x07.
const ScreenImage OPENDATA = screens::compose<kOpening>();

}  // namespace vok
