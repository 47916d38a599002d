#include "layout.h"

namespace {

using namespace layout;

// Filled in position by position as the forms are built.
constexpr Item kCoder[] = {crlf};
constexpr Item kMusician[] = {crlf};
constexpr Item kAnsi[] = {crlf};
constexpr Item kVga[] = {crlf};
constexpr Item kDistro[] = {crlf};
constexpr Item kTxt[] = {crlf};

}  // namespace

const std::array<Section, 6> kSections = {{
    {"coder", Flag::cod, kCoder},
    {"musician", Flag::mus, kMusician},
    {"ansi", Flag::ans, kAnsi},
    {"vga", Flag::vgag, kVga},
    {"distro", Flag::dist, kDistro},
    {"txt", Flag::txts, kTxt},
}};
