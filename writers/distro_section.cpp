/*
 * Describes the distro applicant's section as constant data, exposed through one span. Running it
 * through write_items appends its pieces in array order, so reordering entries changes the file's
 * bytes.
 */
#include "writers/sections.h"

namespace vok {

namespace {

using namespace layout;

// The opening crlf ends the header's dashed line, which has no line end of its own. Four yes/no
// answers make the section's length vary by up to 4 bytes, since "Yes" is one byte longer than
// "No".
constexpr Item kItems[] = {
    crlf, lit("Distro site application:"),
    crlf, crlf, lit("Board Name: "), field(Text::bbsname),
    crlf, crlf, lit("BBS Numbers:"), crlf,
    field(Text::bbsnumA), crlf,
    field(Text::bbsnumB), crlf,
    field(Text::bbsnumC), crlf,
    field(Text::bbsnumD), crlf,
    crlf, lit("How long has your BBS been running: "), field(Text::bbstime), lit(" Years"),
    crlf, crlf, lit("In what do you specialise;"), crlf,
    crlf, lit("HPAC : "), yn(Flag::hpac),
    crlf, lit("Shareware : "), yn(Flag::shware),
    crlf, lit("Warez : "), yn(Flag::warez),
    crlf, lit("Other : "), field(Text::otherfiles),
    crlf, crlf, lit("How many megz online: "), field(Text::megz),
    crlf, crlf, lit("Opening times: "), field(Text::opentime),
    crlf, crlf, lit("Other groups you distro for:"), crlf,
    field(Text::othergroupsA), crlf,
    field(Text::othergroupsB), crlf,
    field(Text::othergroupsC), crlf,
    crlf, lit("Do you use VoK Utils : "), yn(Flag::useVokutils),
    crlf, crlf, lit("What ideas do you have for VoK:"), crlf,
    field(Text::distroideasA), crlf,
    field(Text::distroideasB), crlf,
    field(Text::distroideasC), crlf,
    crlf, lit(kSectionEnd),
};

}  // namespace

// constinit guarantees the span is set before any dynamic initialiser runs, so kSections can copy
// it from another source file.
constinit const std::span<const Item> kDistroSection = kItems;

}  // namespace vok
