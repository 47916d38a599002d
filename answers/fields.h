// The answer fields of an application described once: every flag and every
// text field with its name, capacity and stored width.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vok {

// Every flag, named as the program names it.
enum class Flag : std::uint8_t {
  // the positions applied for
  cod, mus, ans, vgag, dist, txts,
  // coder
  basic, pasc, c, asmbl, demos, comms, cracks,
  // musician
  midiform, modform, otherform,
  // ANSI artist
  piccies, logos, otheransi,
  // VGA artist
  bitmap, trace,
  // distribution site
  hpac, shware, warez, useVokutils,
  // text file writer
  drugs, phreak, hack, anarchy, rumours, geninfo, lits,
};
// Counted from the last enumerator: lits is 31, so there are 32 flags. A flag added after lits
// would not be counted, so a new one goes before it or this line changes too. The count sizes both
// kFlags and the flag storage in Answers.
inline constexpr std::size_t kFlagCount = static_cast<std::size_t>(Flag::lits) + 1;

// Every text field, in the order of declaration.
enum class Text : std::uint8_t {
  // These four are the personal details, the rows that kTexts builds with detail(); every later
  // field goes through answer() and is stored one byte wider for the same capacity.
  name, handle, age, number,
  otherlang, codingtime, otherprogs,
  prevcodergroupA, prevcodergroupB, prevcodergroupC,
  coderreleasesA, coderreleasesB, coderreleasesC,
  coderideasA, coderideasB, coderideasC,
  musictaste, musictime,
  prevmusogroupA, prevmusogroupB, prevmusogroupC,
  prevmusoreleaseA, prevmusoreleaseB, prevmusoreleaseC,
  musoideasA, musoideasB, musoideasC,
  ansitime,
  bbsansiA, bbsansiB, bbsansiC, bbsansiD,
  prevansigroupA, prevansigroupB, prevansigroupC,
  ansireleaseA, ansireleaseB, ansireleaseC,
  ansiideasA, ansiideasB, ansiideasC,
  othervga, gfxstyle,
  infoA, infoB, infoC, infoD,
  prevvgagroupA, prevvgagroupB, prevvgagroupC,
  vgarelA, vgarelB, vgarelC,
  vgaideasA, vgaideasB, vgaideasC,
  // The four bbsnum fields do not share a capacity: A and C hold 18 characters, B and D hold 16.
  bbsname, bbsnumA, bbsnumB, bbsnumC, bbsnumD, bbstime,
  otherfiles, megz, opentime,
  othergroupsA, othergroupsB, othergroupsC,
  distroideasA, distroideasB, distroideasC,
  other,
  qualA, qualB, qualC, qualD, qualE, qualF, qualG,
  prevtxtgroupA, prevtxtgroupB, prevtxtgroupC,
  txtreleaseA, txtreleaseB, txtreleaseC,
  txtideasA, txtideasB, txtideasC,
};
// txtideasC is 87, which makes 88 fields, and it has to stay last for the count to hold. The order
// matters beyond the count: Answers lays the buffers out in it, so moving an enumerator moves that
// field's bytes.
inline constexpr std::size_t kTextCount = static_cast<std::size_t>(Text::txtideasC) + 1;

// Ties a flag to its name as text. The id repeats the row's own position in kFlags, which is what
// lets tables_in_order check the table.
struct FlagInfo {
  Flag id;
  // Views a string literal in kFlags, so copies of the row stay valid for the whole run.
  std::string_view name;
};

// `limit` is the input limit L (the applicant types at most L - 1 characters,
// the field's capacity); `width` is the stored width W, the bytes the field
// takes in the file.
struct TextInfo {
  Text id;
  std::string_view name;
  // One byte wide because store_limits puts it into a single byte of the field's buffer.
  std::uint8_t limit;
  // Also the length of the span that Answers::field gives out, so a reader of the buffer gets the
  // zero padding along with the text.
  std::uint8_t width;

  // Gives back the number the row was built from: name has limit 25 and so capacity 24. The
  // subtraction is done in int, so a limit of 0 would give -1 and not wrap to 255.
  constexpr int capacity() const { return limit - 1; }
};

// A field is described by its capacity alone, as many blanks as its brackets
// hold on the screen; the rest follows. The file keeps a personal detail in
// L + 2 bytes and every other answer in L + 3, zero-padded.
constexpr TextInfo detail(Text id, std::string_view name, int capacity) {
  // A capacity of 24 gives limit 25 and width 27; age, with 2, gives 3 and 5. The casts drop high
  // bits without a warning, so 252 is the largest capacity that works: 253 would give a width of
  // 256, stored as 0.
  return {id, name, static_cast<std::uint8_t>(capacity + 1),
          static_cast<std::uint8_t>(capacity + 3)};
}
constexpr TextInfo answer(Text id, std::string_view name, int capacity) {
  // A capacity of 38 gives limit 39 and width 42. The extra byte of width lowers the largest
  // capacity that fits to 251.
  return {id, name, static_cast<std::uint8_t>(capacity + 1),
          static_cast<std::uint8_t>(capacity + 4)};
}

// Rows must follow the order of Flag, since info() takes the enum value as the position and does
// not search.
inline constexpr std::array<FlagInfo, kFlagCount> kFlags = {{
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

// The capacity of every text field.
inline constexpr std::array<TextInfo, kTextCount> kTexts = {{
    detail(Text::name, "name", 24),
    detail(Text::handle, "handle", 24),
    detail(Text::age, "age", 2),
    detail(Text::number, "number", 24),
    answer(Text::otherlang, "otherlang", 25),
    answer(Text::codingtime, "codingtime", 7),
    answer(Text::otherprogs, "otherprogs", 27),
    answer(Text::prevcodergroupA, "prevcodergroupA", 32),
    answer(Text::prevcodergroupB, "prevcodergroupB", 32),
    answer(Text::prevcodergroupC, "prevcodergroupC", 32),
    answer(Text::coderreleasesA, "coderreleasesA", 33),
    answer(Text::coderreleasesB, "coderreleasesB", 33),
    answer(Text::coderreleasesC, "coderreleasesC", 33),
    answer(Text::coderideasA, "coderideasA", 33),
    answer(Text::coderideasB, "coderideasB", 33),
    answer(Text::coderideasC, "coderideasC", 33),
    answer(Text::musictaste, "musictaste", 38),
    answer(Text::musictime, "musictime", 38),
    answer(Text::prevmusogroupA, "prevmusogroupA", 32),
    answer(Text::prevmusogroupB, "prevmusogroupB", 32),
    answer(Text::prevmusogroupC, "prevmusogroupC", 32),
    answer(Text::prevmusoreleaseA, "prevmusoreleaseA", 33),
    answer(Text::prevmusoreleaseB, "prevmusoreleaseB", 33),
    answer(Text::prevmusoreleaseC, "prevmusoreleaseC", 33),
    answer(Text::musoideasA, "musoideasA", 33),
    answer(Text::musoideasB, "musoideasB", 33),
    answer(Text::musoideasC, "musoideasC", 33),
    answer(Text::ansitime, "ansitime", 38),
    answer(Text::bbsansiA, "bbsansiA", 38),
    answer(Text::bbsansiB, "bbsansiB", 38),
    answer(Text::bbsansiC, "bbsansiC", 38),
    answer(Text::bbsansiD, "bbsansiD", 38),
    answer(Text::prevansigroupA, "prevansigroupA", 32),
    answer(Text::prevansigroupB, "prevansigroupB", 32),
    answer(Text::prevansigroupC, "prevansigroupC", 32),
    answer(Text::ansireleaseA, "ansireleaseA", 33),
    answer(Text::ansireleaseB, "ansireleaseB", 33),
    answer(Text::ansireleaseC, "ansireleaseC", 33),
    answer(Text::ansiideasA, "ansiideasA", 33),
    answer(Text::ansiideasB, "ansiideasB", 33),
    answer(Text::ansiideasC, "ansiideasC", 33),
    answer(Text::othervga, "othervga", 25),
    answer(Text::gfxstyle, "gfxstyle", 38),
    answer(Text::infoA, "infoA", 38),
    answer(Text::infoB, "infoB", 38),
    answer(Text::infoC, "infoC", 38),
    answer(Text::infoD, "infoD", 38),
    answer(Text::prevvgagroupA, "prevvgagroupA", 32),
    answer(Text::prevvgagroupB, "prevvgagroupB", 32),
    answer(Text::prevvgagroupC, "prevvgagroupC", 32),
    answer(Text::vgarelA, "vgarelA", 33),
    answer(Text::vgarelB, "vgarelB", 33),
    answer(Text::vgarelC, "vgarelC", 33),
    answer(Text::vgaideasA, "vgaideasA", 33),
    answer(Text::vgaideasB, "vgaideasB", 33),
    answer(Text::vgaideasC, "vgaideasC", 33),
    answer(Text::bbsname, "bbsname", 38),
    answer(Text::bbsnumA, "bbsnumA", 18),
    answer(Text::bbsnumB, "bbsnumB", 16),
    answer(Text::bbsnumC, "bbsnumC", 18),
    answer(Text::bbsnumD, "bbsnumD", 16),
    answer(Text::bbstime, "bbstime", 2),
    answer(Text::otherfiles, "otherfiles", 12),
    answer(Text::megz, "megz", 9),
    answer(Text::opentime, "opentime", 7),
    answer(Text::othergroupsA, "othergroupsA", 31),
    answer(Text::othergroupsB, "othergroupsB", 31),
    answer(Text::othergroupsC, "othergroupsC", 31),
    answer(Text::distroideasA, "distroideasA", 33),
    answer(Text::distroideasB, "distroideasB", 33),
    answer(Text::distroideasC, "distroideasC", 33),
    answer(Text::other, "other", 9),
    answer(Text::qualA, "qualA", 38),
    answer(Text::qualB, "qualB", 38),
    answer(Text::qualC, "qualC", 38),
    answer(Text::qualD, "qualD", 38),
    answer(Text::qualE, "qualE", 38),
    answer(Text::qualF, "qualF", 38),
    answer(Text::qualG, "qualG", 38),
    answer(Text::prevtxtgroupA, "prevtxtgroupA", 32),
    answer(Text::prevtxtgroupB, "prevtxtgroupB", 32),
    answer(Text::prevtxtgroupC, "prevtxtgroupC", 32),
    answer(Text::txtreleaseA, "txtreleaseA", 33),
    answer(Text::txtreleaseB, "txtreleaseB", 33),
    answer(Text::txtreleaseC, "txtreleaseC", 33),
    answer(Text::txtideasA, "txtideasA", 33),
    answer(Text::txtideasB, "txtideasB", 33),
    answer(Text::txtideasC, "txtideasC", 33),
}};

namespace fields_detail {
// Compares each row's id with its position in the table. Without this, two swapped rows would
// still compile, and info() would return the name, limit and width of the wrong field.
constexpr bool tables_in_order() {
  for (std::size_t i = 0; i < kFlagCount; ++i)
    if (kFlags[i].id != static_cast<Flag>(i)) return false;
  // A forgotten row is caught as well: the array's tail is then filled with zeros, so the last id
  // reads as Text::name, which belongs at position 0 and not 87.
  for (std::size_t i = 0; i < kTextCount; ++i)
    if (kTexts[i].id != static_cast<Text>(i)) return false;
  return true;
}
// Checked wherever this header is included, so a table out of order stops the build. It covers the
// ids alone: a mistyped name or capacity passes.
static_assert(tables_in_order(), "each table lists its fields in the order of the enum");
}  // namespace fields_detail

// The enums number from 0 without gaps, so the value itself is the array position. Nothing checks
// the range; a Flag cast from a number of 32 or more would index past the table.
constexpr std::size_t index(Flag f) { return static_cast<std::size_t>(f); }
constexpr std::size_t index(Text t) { return static_cast<std::size_t>(t); }
constexpr const FlagInfo& info(Flag f) { return kFlags[index(f)]; }
// Refers to the table's own row, which lives as long as the program, so the reference may be kept.
// It can be used in constant expressions too.
constexpr const TextInfo& info(Text t) { return kTexts[index(t)]; }

}  // namespace vok
