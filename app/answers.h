// The answer fields of one application: the position and tick-box flags and
// the text field buffers, all zero until the forms fill them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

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
inline constexpr std::size_t kFlagCount = static_cast<std::size_t>(Flag::lits) + 1;

// Every text field, in the order of declaration.
enum class Text : std::uint8_t {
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
inline constexpr std::size_t kTextCount = static_cast<std::size_t>(Text::txtideasC) + 1;

struct FlagInfo {
  Flag id;
  std::string_view name;
};

// `limit` is the input limit L (the applicant types at most L - 1 characters);
// `width` is the stored width W, the bytes the field takes in the file.
struct TextInfo {
  Text id;
  std::string_view name;
  std::uint8_t limit;
  std::uint8_t width;
};

extern const std::array<FlagInfo, kFlagCount> kFlags;
extern const std::array<TextInfo, kTextCount> kTexts;

constexpr std::size_t index(Flag f) { return static_cast<std::size_t>(f); }
constexpr std::size_t index(Text t) { return static_cast<std::size_t>(t); }
const FlagInfo& info(Flag f);
const TextInfo& info(Text t);

class Answers {
 public:
  std::int16_t& flag(Flag f) { return flags_[index(f)]; }
  std::int16_t flag(Flag f) const { return flags_[index(f)]; }

  // The field's buffer, exactly its stored width.
  std::span<std::uint8_t> field(Text t);
  std::span<const std::uint8_t> field(Text t) const;

  // Stores every field's input limit into its byte 0, as the run does once
  // before the first form.
  void store_limits();

  // The bytes of all text fields together.
  static constexpr std::size_t kStorage = 3035;

 private:
  std::array<std::int16_t, kFlagCount> flags_{};
  std::array<std::uint8_t, kStorage> bytes_{};
};
