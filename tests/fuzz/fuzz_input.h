// A fuzz input read front to back as a series of choices. Once the bytes run
// out every choice reads as zero, so that any input is a whole plan.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vok {

class FuzzInput {
 public:
  explicit FuzzInput(std::span<const std::uint8_t> data) : data_(data) {}

  bool empty() const { return at_ >= data_.size(); }
  std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
  // The next `n` bytes, fewer at the end.
  std::string bytes(std::size_t n) {
    const std::size_t take = std::min(n, data_.size() - at_);
    const std::string out(reinterpret_cast<const char*>(data_.data() + at_), take);
    at_ += take;
    return out;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

}  // namespace vok
