// The answer fields of one application: the position and tick-box flags and
// the text field buffers, all zero until the forms fill them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "answers/fields.h"

namespace vok {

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

}  // namespace vok
