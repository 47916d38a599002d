#include "positions/positions.h"

#include <array>
#include <stdexcept>

#include "forms/art_check.h"
#include "forms/forms.h"
#include "screens/details.h"
#include "screens/screens.h"
#include "writers/sections.h"

namespace vok {

namespace {

constexpr Position kTable[] = {
    {Flag::cod, "coder", kCoderForm, CODERDATA, kCoderSection},
    {Flag::mus, "musician", kMusicianForm, MUSICDATA, kMusicianSection},
    {Flag::ans, "ansi", kAnsiForm, ANSIDATA, kAnsiSection},
    {Flag::vgag, "vga", kVgaForm, VGADATA, kVgaSection},
    {Flag::dist, "distro", kDistroForm, DISTRODATA, kDistroSection},
    {Flag::txts, "txt", kTxtForm, TXTDATA, kTxtSection},
};

// Each row has its tick box on the details screen.
constexpr engine::ArtFlaw choice_flaw() {
  for (std::size_t i = 0; i < std::size(kTable); ++i)
    if (const auto f = engine::box_flaw(screens::kDetailsImage, kChoiceColumn, choice_row(i));
        f.kind != engine::ArtFlaw::none)
      return f;
  return {};
}
static_assert(engine::fits_the_art<choice_flaw()>());

constexpr auto kFlagsInOrder = [] {
  std::array<Flag, std::size(kTable)> flags{};
  for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = kTable[i].flag;
  return flags;
}();

}  // namespace

constinit const std::span<const Position> kPositions = kTable;
constinit const std::span<const Flag> kPositionFlags = kFlagsInOrder;

const Position& position(Flag flag) {
  for (const Position& p : kPositions)
    if (p.flag == flag) return p;
  throw std::logic_error("no position for that flag");
}

std::span<const Section> position_sections() {
  // Built on first use: the layouts are spans of other files, known only once
  // the program runs.
  static const auto sections = [] {
    std::array<Section, std::size(kTable)> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = {kTable[i].name, kTable[i].flag, kTable[i].layout};
    return out;
  }();
  return sections;
}

}  // namespace vok
