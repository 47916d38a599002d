#include "answers/answers.h"

namespace vok {

namespace {

constexpr std::array<std::size_t, kTextCount + 1> kOffsets = [] {
  std::array<std::size_t, kTextCount + 1> at{};
  for (std::size_t i = 0; i < kTextCount; ++i) at[i + 1] = at[i] + kTexts[i].width;
  return at;
}();

}  // namespace

std::span<std::uint8_t> Answers::field(Text t) {
  return {bytes_.data() + kOffsets[index(t)], info(t).width};
}

std::span<const std::uint8_t> Answers::field(Text t) const {
  return {bytes_.data() + kOffsets[index(t)], info(t).width};
}

void Answers::store_limits() {
  for (const TextInfo& t : kTexts) field(t.id)[0] = t.limit;
}

static_assert(kOffsets[kTextCount] == Answers::kStorage, "storage holds every field exactly");

}  // namespace vok
