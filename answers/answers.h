// The answer fields of one application: the position and tick-box flags and
// the text field buffers, all zero until the forms fill them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "answers/fields.h"

namespace vok {

// Every field an application holds, in the order they are kept.
struct AnswerPlan {
  std::span<const Flag> flags;
  std::span<const Text> texts;
};

// A plan worked out at compile time, holding its own lists.
template <std::size_t Flags, std::size_t Texts>
struct FixedPlan {
  std::array<Flag, Flags> flags{};
  std::array<Text, Texts> texts{};

  constexpr AnswerPlan plan() const { return {flags, texts}; }
};

// The fields of `plan`: the flags in its order, and the text fields one after
// another, each exactly its stored width.
class Answers {
 public:
  explicit Answers(AnswerPlan plan);

  // std::logic_error for a field the plan does not hold.
  std::int16_t& flag(Flag f) { return flags_[slot(f)]; }
  std::int16_t flag(Flag f) const { return flags_[slot(f)]; }

  // The field's buffer, exactly its stored width.
  std::span<std::uint8_t> field(Text t);
  std::span<const std::uint8_t> field(Text t) const;

  // Stores every field's input limit into its byte 0, as the run does once
  // before the first form.
  void store_limits();

  const AnswerPlan& plan() const { return plan_; }

 private:
  std::size_t slot(Flag f) const;
  std::size_t slot(Text t) const;

  AnswerPlan plan_;
  std::vector<std::size_t> offsets_;
  std::vector<std::int16_t> flags_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace vok
