/*
 * Describes the VGA artist's section as constant items, published as a span that write_items can
 * run.
 */
#include "writers/sections.h"

namespace vok {

namespace {

using namespace layout;

// The title has a lower-case "application" and no " :-".
constexpr Item kItems[] = {
    crlf, lit("Vga Artist application"),
    crlf, crlf, lit("What gfx format do you normally use;"),
    crlf, lit("BitMapped : "), yn(Flag::bitmap),
    crlf, lit("RayTraced : "), yn(Flag::trace),
    crlf, lit("Other : "), field(Text::othervga),
    crlf, crlf, lit("What style of gfx interests you: "), field(Text::gfxstyle),
    crlf, crlf, lit("What else should we know about you:"), crlf,
    field(Text::infoA), crlf,
    field(Text::infoB), crlf,
    field(Text::infoC), crlf,
    field(Text::infoD), crlf,
    crlf, lit("Previous groups you have been in:"), crlf,
    field(Text::prevvgagroupA), crlf,
    field(Text::prevvgagroupB), crlf,
    field(Text::prevvgagroupC), crlf,
    crlf, lit("Any of your releases we would know:"), crlf,
    field(Text::vgarelA), crlf,
    field(Text::vgarelB), crlf,
    field(Text::vgarelC), crlf,
    crlf, lit("What ideas do you have for VoK:"), crlf,
    field(Text::vgaideasA), crlf,
    field(Text::vgaideasB), crlf,
    field(Text::vgaideasC), crlf,
    crlf, lit(kSectionEnd),
};

}  // namespace

// The span only points at kItems and owns nothing; the array has static storage, so copies of the
// span stay valid for the whole run. Its length comes from the array, so adding or removing an
// item needs no count changed here.
constinit const std::span<const Item> kVgaSection = kItems;

}  // namespace vok
