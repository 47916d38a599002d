// What one client address may hold and start: counts of what it has open at
// once, and a token bucket for what it starts, so that one address cannot
// take every descriptor or fork the form without end.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vok::web {

// How many of something (connections, sessions) each address has open.
class AddressCounts {
 public:
  // One thing held open by `address`; the count goes down when it goes.
  class Slot {
   public:
    Slot() = default;
    Slot(std::shared_ptr<AddressCounts> counts, std::string address);
    Slot(Slot&& other) noexcept = default;
    Slot& operator=(Slot&& other) noexcept;
    ~Slot() { release(); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    void release();
    explicit operator bool() const { return counts_ != nullptr; }

   private:
    std::shared_ptr<AddressCounts> counts_;
    std::string address_;
  };

  // A slot, or none (an empty Slot) when `address` already holds `limit`.
  // Held through a shared pointer: a slot may outlive the server's own
  // reference while the last handlers are destroyed.
  static Slot take(const std::shared_ptr<AddressCounts>& counts, const std::string& address, int limit);
  int count(const std::string& address) const;

 private:
  std::map<std::string, int> counts_;
};

// A burst of `burst` starts, then `per_minute` a minute, for each address.
class StartRate {
 public:
  using Clock = std::chrono::steady_clock;
  StartRate(int burst, int per_minute) : burst_(burst), per_minute_(per_minute) {}

  // Whether `address` may start one more now; if so, it is counted.
  bool take(const std::string& address, Clock::time_point now);

 private:
  struct Bucket {
    double tokens;
    Clock::time_point filled;
  };
  double refilled(const Bucket& bucket, Clock::time_point now) const;

  int burst_;
  int per_minute_;
  std::map<std::string, Bucket> buckets_;
};

// How many sessions the machine can hold at once: a quarter of its memory
// (or of the memory its control group may use, if less) at half a MiB a
// session (the form's 0.4 MiB and the server's share), and a quarter of the
// descriptors the server may open (each session holds three and its
// browser's page a few more while it loads); never fewer than 32.
struct SessionRoom {
  int sessions = 0;
  std::uint64_t memory = 0;       // bytes
  std::uint64_t descriptors = 0;  // the server's RLIMIT_NOFILE
};
SessionRoom session_room();
// For the figures above.
SessionRoom session_room(std::uint64_t memory, std::uint64_t descriptors);

}  // namespace vok::web
