/*
 * Describes the Ansi artist's part of the application as a constant list of items, to be written
 * in order with the answers filled in.
 */
#include "writers/sections.h"

namespace vok {

namespace {

using namespace layout;

// Order is the layout: a crlf before a label ends the line above, and a second one leaves a blank
// line. With the logos flag at 1, its row gives CR LF, then "Logos : Yes".
constexpr Item kItems[] = {
    crlf, lit("Ansi Artist Application :-"),
    crlf, crlf, lit("What is your preferred style;"),
    crlf, lit("Pictures : "), yn(Flag::piccies),
    crlf, lit("Logos : "), yn(Flag::logos),
    crlf, lit("Other : "), yn(Flag::otheransi),
    crlf, crlf, lit("How long have you been making Ansi Art: "), field(Text::ansitime),
    crlf, crlf, lit("Any boards you have done Ansi's for:"), crlf,
    field(Text::bbsansiA), crlf,
    field(Text::bbsansiB), crlf,
    field(Text::bbsansiC), crlf,
    field(Text::bbsansiD), crlf,
    crlf, lit("Any previous groups you have been in:"), crlf,
    field(Text::prevansigroupA), crlf,
    field(Text::prevansigroupB), crlf,
    field(Text::prevansigroupC), crlf,
    crlf, lit("Any of your releases we would know:"), crlf,
    field(Text::ansireleaseA), crlf,
    field(Text::ansireleaseB), crlf,
    field(Text::ansireleaseC), crlf,
    crlf, lit("What ideas do you have for VoK:"), crlf,
    field(Text::ansiideasA), crlf,
    field(Text::ansiideasB), crlf,
    field(Text::ansiideasC), crlf,
    crlf, lit(kSectionEnd),
};

}  // namespace

// The span only points at kItems, which has static storage and so outlives every use.
constinit const std::span<const Item> kAnsiSection = kItems;

}  // namespace vok
