#include "tests/support/scripted_device.h"

#include <algorithm>

namespace vok {

ScriptedDevice& ScriptedDevice::type(std::string_view bytes) {
  for (char c : bytes) key(static_cast<unsigned char>(c));
  return *this;
}

ScriptedDevice& ScriptedDevice::key(int byte) {
  keys_.push_back({next_ready_, byte});
  return *this;
}

ScriptedDevice& ScriptedDevice::ext(int scan) { return key(0).key(scan); }

ScriptedDevice& ScriptedDevice::after(std::uint64_t ms) {
  next_ready_ = std::max(next_ready_, now_) + ms;
  return *this;
}

ScriptedDevice& ScriptedDevice::at(std::uint64_t ms) {
  next_ready_ = ms;
  return *this;
}

void ScriptedDevice::present(const ScreenState& state) {
  shown_ = state;
  ++presents;
}

int ScriptedDevice::read_key() {
  if (on_read) on_read(shown_);
  if (keys_.empty()) throw ScriptEnded{};
  const Key k = keys_.front();
  keys_.pop_front();
  now_ = std::max(now_, k.ready);  // a blocking read waits for the key
  return k.byte;
}

bool ScriptedDevice::key_waiting() {
  // With nothing left in the script no key can ever come: a loop that only
  // polls (the intro's) would otherwise run for ever.
  if (keys_.empty()) throw ScriptEnded{};
  return keys_.front().ready <= now_;
}

void ScriptedDevice::wait(unsigned ms) {
  if (on_wait) on_wait(shown_, ms);
  now_ += ms;
}

}  // namespace vok
