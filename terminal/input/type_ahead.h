// The keys typed ahead of the program, held as the PC's keyboard buffer held
// them: a fixed number, each taken off in constant time, and keys beyond them
// dropped, so that a flood of input costs no memory and time in proportion to
// its size only.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vok {

class TypeAhead {
 public:
  // Key bytes: far more than the PC's fifteen keys, so that a pasted answer
  // or a whole form typed during a wipe is kept.
  static constexpr std::size_t kCapacity = 4096;

  // Adds the DOS key bytes of whole keys (an extended key is 0 and its scan
  // code, kept together); what does not fit is dropped.
  void add(std::string_view keys);
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  // The oldest key byte, taken off; only when not empty.
  unsigned char take();

 private:
  std::array<unsigned char, kCapacity> ring_{};
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

}  // namespace vok
