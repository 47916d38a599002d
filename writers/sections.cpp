/*
 * Ties each position's name and flag to the span describing its section, in one table.
 */
#include "sections.h"

const std::array<Section, 6> kSections = {{
    {"coder", Flag::cod, kCoderSection},
    {"musician", Flag::mus, kMusicianSection},
    {"ansi", Flag::ans, kAnsiSection},
    {"vga", Flag::vgag, kVgaSection},
    {"distro", Flag::dist, kDistroSection},
    {"txt", Flag::txts, kTxtSection},
}};
