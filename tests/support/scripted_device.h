// A device for tests: key bytes given in advance, each at a time on a virtual
// clock that only the program's delays move.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "console/device.h"

namespace vok {

// Thrown when the program asks for a key, or whether one is waiting, and the
// script has none left.
struct ScriptEnded {};

class ScriptedDevice : public Device {
 public:
  // Keys to come, each available from the current end of the script on.
  ScriptedDevice& type(std::string_view bytes);  // ordinary bytes, as they are
  ScriptedDevice& key(int byte);                 // one byte
  ScriptedDevice& ext(int scan);                 // an extended key: 0, scan
  ScriptedDevice& enter() { return key(13); }
  // Later keys become available `ms` after the earlier ones.
  ScriptedDevice& after(std::uint64_t ms);
  // Later keys become available at virtual time `ms`.
  ScriptedDevice& at(std::uint64_t ms);

  void present(const ScreenState& state) override;
  int read_key() override;
  bool key_waiting() override;
  void wait(unsigned ms) override;
  void bell() override { ++bells; }

  std::uint64_t now() const { return now_; }
  std::size_t keys_left() const { return keys_.size(); }
  const ScreenState& shown() const { return shown_; }

  // Called before each key is read, with the screen as shown then.
  std::function<void(const ScreenState&)> on_read;
  // Called at each delay, with the screen as shown then and the delay.
  std::function<void(const ScreenState&, unsigned)> on_wait;

  int bells = 0;
  int presents = 0;

 private:
  struct Key {
    std::uint64_t ready;
    int byte;
  };
  std::deque<Key> keys_;
  std::uint64_t next_ready_ = 0;
  std::uint64_t now_ = 0;
  ScreenState shown_;
};

}  // namespace vok
