/*
 * Holds the flag and text tables, lays the text fields end to end in one byte array and hands out
 * each field as a slice of it. The enum value picks the row, a compile-time pass turns the widths
 * into running offsets, and field() joins offset and width into a span. The tables are constant;
 * what changes at run time is the bytes inside an Answers object. Static assertions tie the enums,
 * the tables and the header's storage size together, so a mismatch stops the build.
 */
#include "answers.h"


// The header declares both tables extern, which gives them external linkage; constexpr alone would
// keep them local to this file. Being constexpr, they can still be read by the compile-time checks
// below.
constexpr std::array<FlagInfo, kFlagCount> kFlags = {{
    {Flag::cod, "cod"},
    {Flag::mus, "mus"},
    {Flag::ans, "ans"},
    {Flag::vgag, "vgag"},
    {Flag::dist, "dist"},
    {Flag::txts, "txts"},
    {Flag::basic, "basic"},
    {Flag::pasc, "pasc"},
    {Flag::c, "c"},
    {Flag::asmbl, "asmbl"},
    {Flag::demos, "demos"},
    {Flag::comms, "comms"},
    {Flag::cracks, "cracks"},
    {Flag::midiform, "midiform"},
    {Flag::modform, "modform"},
    {Flag::otherform, "otherform"},
    {Flag::piccies, "piccies"},
    {Flag::logos, "logos"},
    {Flag::otheransi, "otheransi"},
    {Flag::bitmap, "bitmap"},
    {Flag::trace, "trace"},
    {Flag::hpac, "hpac"},
    {Flag::shware, "shware"},
    {Flag::warez, "warez"},
    {Flag::useVokutils, "useVokutils"},
    {Flag::drugs, "drugs"},
    {Flag::phreak, "phreak"},
    {Flag::hack, "hack"},
    {Flag::anarchy, "anarchy"},
    {Flag::rumours, "rumours"},
    {Flag::geninfo, "geninfo"},
    {Flag::lits, "lits"},
}};

// L and W of every text field. W is L + 2 for the personal details and L + 3
// for the rest: the file keeps those widths, zero-padded.
constexpr std::array<TextInfo, kTextCount> kTexts = {{
    {Text::name, "name", 25, 27},
    {Text::handle, "handle", 25, 27},
    {Text::age, "age", 3, 5},
    {Text::number, "number", 25, 27},
    {Text::otherlang, "otherlang", 26, 29},
    {Text::codingtime, "codingtime", 8, 11},
    {Text::otherprogs, "otherprogs", 28, 31},
    {Text::prevcodergroupA, "prevcodergroupA", 33, 36},
    {Text::prevcodergroupB, "prevcodergroupB", 33, 36},
    {Text::prevcodergroupC, "prevcodergroupC", 33, 36},
    {Text::coderreleasesA, "coderreleasesA", 34, 37},
    {Text::coderreleasesB, "coderreleasesB", 34, 37},
    {Text::coderreleasesC, "coderreleasesC", 34, 37},
    {Text::coderideasA, "coderideasA", 34, 37},
    {Text::coderideasB, "coderideasB", 34, 37},
    {Text::coderideasC, "coderideasC", 34, 37},
    {Text::musictaste, "musictaste", 39, 42},
    {Text::musictime, "musictime", 39, 42},
    {Text::prevmusogroupA, "prevmusogroupA", 33, 36},
    {Text::prevmusogroupB, "prevmusogroupB", 33, 36},
    {Text::prevmusogroupC, "prevmusogroupC", 33, 36},
    {Text::prevmusoreleaseA, "prevmusoreleaseA", 34, 37},
    {Text::prevmusoreleaseB, "prevmusoreleaseB", 34, 37},
    {Text::prevmusoreleaseC, "prevmusoreleaseC", 34, 37},
    {Text::musoideasA, "musoideasA", 34, 37},
    {Text::musoideasB, "musoideasB", 34, 37},
    {Text::musoideasC, "musoideasC", 34, 37},
    {Text::ansitime, "ansitime", 39, 42},
    {Text::bbsansiA, "bbsansiA", 39, 42},
    {Text::bbsansiB, "bbsansiB", 39, 42},
    {Text::bbsansiC, "bbsansiC", 39, 42},
    {Text::bbsansiD, "bbsansiD", 39, 42},
    {Text::prevansigroupA, "prevansigroupA", 33, 36},
    {Text::prevansigroupB, "prevansigroupB", 33, 36},
    {Text::prevansigroupC, "prevansigroupC", 33, 36},
    {Text::ansireleaseA, "ansireleaseA", 34, 37},
    {Text::ansireleaseB, "ansireleaseB", 34, 37},
    {Text::ansireleaseC, "ansireleaseC", 34, 37},
    {Text::ansiideasA, "ansiideasA", 34, 37},
    {Text::ansiideasB, "ansiideasB", 34, 37},
    {Text::ansiideasC, "ansiideasC", 34, 37},
    {Text::othervga, "othervga", 26, 29},
    {Text::gfxstyle, "gfxstyle", 39, 42},
    {Text::infoA, "infoA", 39, 42},
    {Text::infoB, "infoB", 39, 42},
    {Text::infoC, "infoC", 39, 42},
    {Text::infoD, "infoD", 39, 42},
    {Text::prevvgagroupA, "prevvgagroupA", 33, 36},
    {Text::prevvgagroupB, "prevvgagroupB", 33, 36},
    {Text::prevvgagroupC, "prevvgagroupC", 33, 36},
    {Text::vgarelA, "vgarelA", 34, 37},
    {Text::vgarelB, "vgarelB", 34, 37},
    {Text::vgarelC, "vgarelC", 34, 37},
    {Text::vgaideasA, "vgaideasA", 34, 37},
    {Text::vgaideasB, "vgaideasB", 34, 37},
    {Text::vgaideasC, "vgaideasC", 34, 37},
    {Text::bbsname, "bbsname", 39, 42},
    {Text::bbsnumA, "bbsnumA", 19, 22},
    {Text::bbsnumB, "bbsnumB", 17, 20},
    {Text::bbsnumC, "bbsnumC", 19, 22},
    {Text::bbsnumD, "bbsnumD", 17, 20},
    {Text::bbstime, "bbstime", 3, 6},
    {Text::otherfiles, "otherfiles", 13, 16},
    {Text::megz, "megz", 10, 13},
    {Text::opentime, "opentime", 8, 11},
    {Text::othergroupsA, "othergroupsA", 32, 35},
    {Text::othergroupsB, "othergroupsB", 32, 35},
    {Text::othergroupsC, "othergroupsC", 32, 35},
    {Text::distroideasA, "distroideasA", 34, 37},
    {Text::distroideasB, "distroideasB", 34, 37},
    {Text::distroideasC, "distroideasC", 34, 37},
    {Text::other, "other", 10, 13},
    {Text::qualA, "qualA", 39, 42},
    {Text::qualB, "qualB", 39, 42},
    {Text::qualC, "qualC", 39, 42},
    {Text::qualD, "qualD", 39, 42},
    {Text::qualE, "qualE", 39, 42},
    {Text::qualF, "qualF", 39, 42},
    {Text::qualG, "qualG", 39, 42},
    {Text::prevtxtgroupA, "prevtxtgroupA", 33, 36},
    {Text::prevtxtgroupB, "prevtxtgroupB", 33, 36},
    {Text::prevtxtgroupC, "prevtxtgroupC", 33, 36},
    {Text::txtreleaseA, "txtreleaseA", 34, 37},
    {Text::txtreleaseB, "txtreleaseB", 34, 37},
    {Text::txtreleaseC, "txtreleaseC", 34, 37},
    {Text::txtideasA, "txtideasA", 34, 37},
    {Text::txtideasB, "txtideasB", 34, 37},
    {Text::txtideasC, "txtideasC", 34, 37},
}};

namespace {

// Lookups go straight from enum value to row, so a row in the wrong place would hand out another
// field's name, limit and width. This proves that position and id agree.
constexpr bool tables_in_order() {
  for (std::size_t i = 0; i < kFlagCount; ++i)
    if (kFlags[i].id != static_cast<Flag>(i)) return false;
  // Too few rows fail as well, because the missing tail is zero-filled and its id reads as
  // Text::name.
  for (std::size_t i = 0; i < kTextCount; ++i)
    if (kTexts[i].id != static_cast<Text>(i)) return false;
  return true;
}
static_assert(tables_in_order(), "each table lists its fields in the order of the enum");

// Running sums of the widths: name starts at 0, handle at 27, age at 54, number at 59 and
// otherlang at 86. The one extra entry is the end of the last field, which is the total size.
constexpr std::array<std::size_t, kTextCount + 1> kOffsets = [] {
  std::array<std::size_t, kTextCount + 1> at{};
  for (std::size_t i = 0; i < kTextCount; ++i) at[i + 1] = at[i] + kTexts[i].width;
  return at;
}();

}  // namespace

// The row belongs to the table and lives for the whole run, so callers may keep the reference.
const FlagInfo& info(Flag f) { return kFlags[index(f)]; }
const TextInfo& info(Text t) { return kTexts[index(t)]; }

// The span views bytes_ and owns nothing, so it must not outlive the Answers object. For age it
// covers bytes 54 to 58, and writing past its end would run into number.
std::span<std::uint8_t> Answers::field(Text t) {
  return {bytes_.data() + kOffsets[index(t)], info(t).width};
}

std::span<const std::uint8_t> Answers::field(Text t) const {
  return {bytes_.data() + kOffsets[index(t)], info(t).width};
}

void Answers::store_limits() {
  // Overwrites the first byte alone, so age gets 3 there and its other four bytes stay as they
  // are.
  for (const TextInfo& t : kTexts) field(t.id)[0] = t.limit;
}

// The widths add up to 3035. Changing one, or adding a field, fails here until kStorage is changed
// to match; two changes that cancel out pass, as only the total is compared.
static_assert(kOffsets[kTextCount] == Answers::kStorage, "storage holds every field exactly");
