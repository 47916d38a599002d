/*
 * Describes the musician's section as constant items and exposes them as a span for write_items to
 * run in order.
 */
#include "writers/sections.h"

namespace vok {

namespace {

using namespace layout;

// "Other" is a yes/no flag here, whereas the distro, text and VGA sections store typed text under
// that label. Each group, release and idea line is a separate fixed-width field, so a blank one
// still puts its full width of zeros before the CR LF.
constexpr Item kItems[] = {
    crlf, lit("Musician Application :-"),
    crlf, crlf, lit("Music Format;"),
    crlf, lit("Midi : "), yn(Flag::midiform),
    crlf, lit("Mod : "), yn(Flag::modform),
    crlf, lit("Other : "), yn(Flag::otherform),
    crlf, crlf, lit("What kind of music do you like: "), field(Text::musictaste),
    crlf, crlf, lit("How long have you been writing music: "), field(Text::musictime),
    crlf, crlf, lit("Any previous groups you have been in:"), crlf,
    field(Text::prevmusogroupA), crlf,
    field(Text::prevmusogroupB), crlf,
    field(Text::prevmusogroupC), crlf,
    crlf, lit("Any of your releases we would know:"), crlf,
    field(Text::prevmusoreleaseA), crlf,
    field(Text::prevmusoreleaseB), crlf,
    field(Text::prevmusoreleaseC), crlf,
    crlf, lit("What ideas do you have for VoK:"), crlf,
    field(Text::musoideasA), crlf,
    field(Text::musoideasB), crlf,
    field(Text::musoideasC), crlf,
    crlf, lit(kSectionEnd),
};

}  // namespace

constinit const std::span<const Item> kMusicianSection = kItems;

}  // namespace vok
