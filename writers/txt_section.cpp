/*
 * Describes the text writer's section as constant data: topics, qualifications, past groups,
 * releases and ideas. write_items walks the array once, so each label must sit directly before the
 * answer it introduces.
 */
#include "writers/sections.h"

namespace vok {

namespace {

using namespace layout;

// Seven yes/no topics come before the first text field, so that field's offset depends on the
// answers: seven "Yes" put it 7 bytes later than seven "No". A reader has to step through the
// items rather than use fixed offsets.
constexpr Item kItems[] = {
    crlf, lit("Text file writer application :-"),
    crlf, crlf, lit("What kind of things would you write about;"),
    crlf, lit("Drugs : "), yn(Flag::drugs),
    crlf, lit("Phreaking : "), yn(Flag::phreak),
    crlf, lit("Hacking : "), yn(Flag::hack),
    crlf, lit("Anarchy : "), yn(Flag::anarchy),
    crlf, lit("Rumours : "), yn(Flag::rumours),
    crlf, lit("General Info : "), yn(Flag::geninfo),
    crlf, lit("Lits : "), yn(Flag::lits),
    crlf, lit("Other : "), field(Text::other),
    crlf, crlf, lit("What qualifies you to write for VoK:"), crlf,
    field(Text::qualA), crlf,
    field(Text::qualB), crlf,
    field(Text::qualC), crlf,
    field(Text::qualD), crlf,
    field(Text::qualE), crlf,
    field(Text::qualF), crlf,
    field(Text::qualG), crlf,
    crlf, lit("Other groups you have been in:"), crlf,
    field(Text::prevtxtgroupA), crlf,
    field(Text::prevtxtgroupB), crlf,
    field(Text::prevtxtgroupC), crlf,
    crlf, lit("Any of your releases we would know:"), crlf,
    field(Text::txtreleaseA), crlf,
    field(Text::txtreleaseB), crlf,
    field(Text::txtreleaseC), crlf,
    crlf, lit("What ideas do you have for VoK:"), crlf,
    field(Text::txtideasA), crlf,
    field(Text::txtideasB), crlf,
    field(Text::txtideasC), crlf,
    crlf, lit(kSectionEnd),
};

}  // namespace

constinit const std::span<const Item> kTxtSection = kItems;

}  // namespace vok
