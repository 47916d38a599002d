#include "terminal/input/type_ahead.h"

namespace vok {

void TypeAhead::add(std::string_view keys) {
  for (std::size_t i = 0; i < keys.size();) {
    const std::size_t length = keys[i] == '\0' && i + 1 < keys.size() ? 2 : 1;
    if (size_ + length <= kCapacity) {
      for (std::size_t k = 0; k < length; ++k)
        ring_[(head_ + size_++) % kCapacity] = static_cast<unsigned char>(keys[i + k]);
    }
    i += length;
  }
}

unsigned char TypeAhead::take() {
  const unsigned char b = ring_[head_];
  head_ = (head_ + 1) % kCapacity;
  --size_;
  return b;
}

}  // namespace vok
