/*
 * Describes the coder's part of the application as constant data: labels, line ends, yes/no flags
 * and text fields, in the order they are to be written. Both "Other" rows take the applicant's own
 * words, where the rows above them take a flag. Changing an item changes the bytes of the file.
 */
#include "writers/sections.h"

namespace vok {

namespace {

using namespace layout;

// The list headings keep a blank before their colons, and the last idea line
// has no line end of its own.
constexpr Item kItems[] = {
    crlf, lit("Coder Application :-"),
    crlf, crlf, lit("Codes in;"),
    crlf, lit("Basic : "), yn(Flag::basic),
    crlf, lit("Pascal : "), yn(Flag::pasc),
    crlf, lit("C : "), yn(Flag::c),
    crlf, lit("Asm : "), yn(Flag::asmbl),
    crlf, lit("Other : "), field(Text::otherlang),
    crlf, crlf, lit("Has been coding for: "), field(Text::codingtime),
    crlf, crlf, lit("Areas of speciality;"),
    crlf, lit("Demos : "), yn(Flag::demos),
    crlf, lit("Comms : "), yn(Flag::comms),
    crlf, lit("Cracks : "), yn(Flag::cracks),
    crlf, lit("Other types: "), field(Text::otherprogs),
    crlf, crlf, lit("Other groups you have been in :"), crlf,
    field(Text::prevcodergroupA), crlf,
    field(Text::prevcodergroupB), crlf,
    field(Text::prevcodergroupC), crlf,
    crlf, lit("Any of your releases we would know :"), crlf,
    field(Text::coderreleasesA), crlf,
    field(Text::coderreleasesB), crlf,
    field(Text::coderreleasesC), crlf,
    crlf, lit("Any ideas you have for VoK :"), crlf,
    field(Text::coderideasA), crlf,
    field(Text::coderideasB), crlf,
    field(Text::coderideasC),
    crlf, crlf, lit(kSectionEnd),
};

}  // namespace

// The span takes its length from the array, so an added item needs no count changed; constinit has
// it ready before any code runs.
constinit const std::span<const Item> kCoderSection = kItems;

}  // namespace vok
