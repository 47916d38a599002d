#include "answers/answers.h"

#include <stdexcept>
#include <string>

namespace vok {

Answers::Answers(AnswerPlan plan) : plan_(plan), offsets_(plan.texts.size() + 1), flags_(plan.flags.size()) {
  for (std::size_t i = 0; i < plan.texts.size(); ++i)
    offsets_[i + 1] = offsets_[i] + info(plan.texts[i]).width;
  bytes_.resize(offsets_.back());
}

// A few dozen fields: a look along the plan costs less than keeping an index.
std::size_t Answers::slot(Flag f) const {
  for (std::size_t i = 0; i < plan_.flags.size(); ++i)
    if (plan_.flags[i] == f) return i;
  throw std::logic_error("no flag " + std::string(info(f).name) + " in these answers");
}

std::size_t Answers::slot(Text t) const {
  for (std::size_t i = 0; i < plan_.texts.size(); ++i)
    if (plan_.texts[i] == t) return i;
  throw std::logic_error("no field " + std::string(info(t).name) + " in these answers");
}

std::span<std::uint8_t> Answers::field(Text t) {
  return {bytes_.data() + offsets_[slot(t)], info(t).width};
}

std::span<const std::uint8_t> Answers::field(Text t) const {
  return {bytes_.data() + offsets_[slot(t)], info(t).width};
}

void Answers::store_limits() {
  for (const Text t : plan_.texts) field(t)[0] = info(t).limit;
}

}  // namespace vok
