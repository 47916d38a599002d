#include "positions/positions.h"

#include <array>
#include <cstddef>
#include <utility>

#include "forms/art_check.h"
#include "positions/ansi.h"
#include "positions/coder.h"
#include "positions/distro.h"
#include "positions/musician.h"
#include "positions/txt.h"
#include "positions/vga.h"
#include "screens/details.h"
#include "screens/screens.h"
#include "writers/appwrt.h"

namespace vok {

namespace {

// The program's own names for each row's form and section writer follow it.
constexpr Position kTable[] = {
    coder::kPosition,     // CoderApp, CodWrt
    musician::kPosition,  // MusoApp, MusWrt
    ansi::kPosition,      // AnsiApp, AnsWrt
    vga::kPosition,       // VgaApp, VgaWrt
    distro::kPosition,    // DistroApp, DistWrt
    txt::kPosition,       // TxtApp, TxtWrt
};
constexpr std::size_t kCount = std::size(kTable);

static_assert(kCount <= screens::kMostChoices, "the details screen has room for no more positions");
static_assert([] {
  for (const Position& p : kTable)
    if (p.word.empty()) return false;
  return true;
}(), "every position has its word for the reader's table");

// Each form's boxes and fields on its own image; the build names the row at
// fault as `row`.
template <std::size_t row>
consteval bool form_fits() {
  return engine::fits_the_art<engine::steps_flaw(*kTable[row].image, kTable[row].form)>();
}
static_assert([]<std::size_t... row>(std::index_sequence<row...>) {
  return (form_fits<row>() && ...);
}(std::make_index_sequence<kCount>()));

// At compile time fields are told apart by their names, which are unique
// (checked below): not every compiler compares two objects' addresses there.
template <typename Field>
constexpr bool same(Field a, Field b) {
  return info(a).name == info(b).name;
}

// A field the form asks for and the section leaves out would be lost; one the
// section writes but no form asks for would always be empty.
constexpr std::size_t written(const Position& p, Flag f) {
  std::size_t n = 0;
  for (const Item& i : p.section) n += i.piece == Piece::YesNo && same(i.flag, f);
  return n;
}
constexpr std::size_t written(const Position& p, Text t) {
  std::size_t n = 0;
  for (const Item& i : p.section) n += i.piece == Piece::Field && same(i.field, t);
  return n;
}
constexpr bool asked(const Position& p, const Item& item) {
  for (const engine::Step& s : p.form) {
    for (const engine::Box& b : s.boxes())
      if (item.piece == Piece::YesNo && same(b.flag, item.flag)) return true;
    for (const engine::FieldPlace& f : s.places())
      if (item.piece == Piece::Field && same(f.field, item.field)) return true;
  }
  return item.piece != Piece::YesNo && item.piece != Piece::Field;
}
constexpr bool sections_match_forms() {
  for (const Position& p : kTable) {
    for (const engine::Step& s : p.form) {
      for (const engine::Box& b : s.boxes())
        if (written(p, b.flag) != 1) return false;
      for (const engine::FieldPlace& f : s.places())
        if (written(p, f.field) != 1) return false;
    }
    for (const Item& i : p.section)
      if (!asked(p, i)) return false;
  }
  return true;
}
static_assert(sections_match_forms(), "each section writes each of its form's answers once, and no other");

constexpr std::size_t kBoxCount = [] {
  std::size_t n = 0;
  for (const Position& p : kTable)
    for (const engine::Step& s : p.form) n += s.boxes().size();
  return n;
}();
constexpr std::size_t kFieldCount = [] {
  std::size_t n = 0;
  for (const Position& p : kTable)
    for (const engine::Step& s : p.form) n += s.places().size();
  return n;
}();

constexpr auto kPlan = [] {
  FixedPlan<kCount + kBoxCount, std::size(details::kFields) + kFieldCount> plan;
  std::size_t flag = 0, text = 0;
  for (const Position& p : kTable) plan.flags[flag++] = p.flag;
  for (const Text t : details::kFields) plan.texts[text++] = t;
  for (const Position& p : kTable) {
    for (const engine::Step& s : p.form) {
      for (const engine::Box& b : s.boxes()) plan.flags[flag++] = b.flag;
      for (const engine::FieldPlace& f : s.places()) plan.texts[text++] = f.field;
    }
  }
  return plan;
}();

// The reader's JSON and the tests name every field: no two alike.
constexpr bool names_are_unique() {
  for (std::size_t i = 0; i < kPlan.flags.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (info(kPlan.flags[i]).name == info(kPlan.flags[j]).name) return false;
  for (std::size_t i = 0; i < kPlan.texts.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (info(kPlan.texts[i]).name == info(kPlan.texts[j]).name) return false;
  return true;
}
static_assert(names_are_unique(), "two fields have the same name");

constexpr auto kFlagsInOrder = [] {
  std::array<Flag, kCount> flags{};
  for (std::size_t i = 0; i < kCount; ++i) flags[i] = kTable[i].flag;
  return flags;
}();

constexpr screens::ChoiceLabels kChoice = [] {
  screens::ChoiceLabels choice;
  for (const Position& p : kTable) choice.labels[choice.count++] = p.label;
  return choice;
}();

constexpr auto kSectionsInOrder = [] {
  std::array<Section, kCount> sections{};
  for (std::size_t i = 0; i < kCount; ++i)
    sections[i] = {kTable[i].name, kTable[i].flag, kTable[i].section, kTable[i].word};
  return sections;
}();

}  // namespace

constinit const std::span<const Position> kPositions = kTable;
constinit const std::span<const Flag> kPositionFlags = kFlagsInOrder;
constinit const AnswerPlan kAnswerPlan = kPlan.plan();
const ScreenImage MAINDATA = screens::kDetailsImage<kChoice>;

namespace {

constexpr auto kImagesInOrder = [] {
  std::array<NamedImage, 2 + kCount> images{{{"OPENDATA", &OPENDATA}, {"MAINDATA", &MAINDATA}}};
  for (std::size_t i = 0; i < kCount; ++i) images[2 + i] = {kTable[i].image_name, kTable[i].image};
  return images;
}();

}  // namespace

constinit const std::span<const NamedImage> kScreenImages = kImagesInOrder;

std::span<const Section> position_sections() { return kSectionsInOrder; }

int run_position_form(Console& con, Answers& answers, const Position& p) {
  return engine::run_form(con, answers, *p.image, p.form);
}

void write_section(std::string& out, const Answers& answers, const Position& p) {
  write_items(out, answers, p.section);
}

std::string application_file(const Answers& answers) {
  std::string out;
  WrtHeader(out, answers);
  for (const Position& p : kPositions)
    if (answers.flag(p.flag) == 1) write_section(out, answers, p);
  return out;
}

}  // namespace vok
