#include "web/limits.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace vok::web {

AddressCounts::Slot::Slot(std::shared_ptr<AddressCounts> counts, std::string address)
    : counts_(std::move(counts)), address_(std::move(address)) {}

AddressCounts::Slot& AddressCounts::Slot::operator=(Slot&& other) noexcept {
  if (this != &other) {
    release();
    counts_ = std::move(other.counts_);
    address_ = std::move(other.address_);
  }
  return *this;
}

void AddressCounts::Slot::release() {
  if (!counts_) return;
  const auto found = counts_->counts_.find(address_);
  if (found != counts_->counts_.end() && --found->second <= 0) counts_->counts_.erase(found);
  counts_.reset();
}

AddressCounts::Slot AddressCounts::take(const std::shared_ptr<AddressCounts>& counts, const std::string& address,
                                        int limit) {
  int& count = counts->counts_[address];
  if (count >= limit) {
    if (count == 0) counts->counts_.erase(address);
    return {};
  }
  ++count;
  return {counts, address};
}

int AddressCounts::count(const std::string& address) const {
  const auto found = counts_.find(address);
  return found == counts_.end() ? 0 : found->second;
}

double StartRate::refilled(const Bucket& bucket, Clock::time_point now) const {
  const std::chrono::duration<double, std::ratio<60>> minutes = now - bucket.filled;
  return std::min<double>(burst_, bucket.tokens + minutes.count() * per_minute_);
}

bool StartRate::take(const std::string& address, Clock::time_point now) {
  // A bucket that has filled up again says nothing a new one would not: the
  // map holds only the addresses that started something lately.
  if (buckets_.size() > 1024)
    std::erase_if(buckets_, [&](const auto& entry) { return refilled(entry.second, now) >= burst_; });
  Bucket& bucket = buckets_.try_emplace(address, Bucket{static_cast<double>(burst_), now}).first->second;
  bucket.tokens = refilled(bucket, now);
  bucket.filled = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

}  // namespace vok::web

namespace vok::web {

namespace {

constexpr int kLeastSessions = 32;
constexpr std::uint64_t kSessionCost = 512 * 1024;

std::uint64_t machine_memory() {
  std::ifstream meminfo("/proc/meminfo");
  std::uint64_t total = 0;
  for (std::string key; meminfo >> key;) {
    if (key == "MemTotal:") {
      meminfo >> total;
      total *= 1024;
      break;
    }
    meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  // A unit's MemoryMax= (cgroup v2): "max", or the bytes it may use.
  std::ifstream cgroup("/proc/self/cgroup");
  for (std::string line; std::getline(cgroup, line);) {
    if (!line.starts_with("0::")) continue;
    std::ifstream limit("/sys/fs/cgroup" + line.substr(3) + "/memory.max");
    std::uint64_t bytes = 0;
    if (limit >> bytes && bytes > 0 && (total == 0 || bytes < total)) total = bytes;
  }
  return total;
}

}  // namespace

SessionRoom session_room(std::uint64_t memory, std::uint64_t descriptors) {
  const std::uint64_t by_memory = memory / 4 / kSessionCost;
  const std::uint64_t by_descriptors = descriptors > 64 ? (descriptors - 64) / 4 : 0;
  const std::uint64_t room = std::min<std::uint64_t>({by_memory, by_descriptors, 100000});
  return {std::max(kLeastSessions, static_cast<int>(room)), memory, descriptors};
}

SessionRoom session_room() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  const std::uint64_t descriptors =
      files.rlim_cur == RLIM_INFINITY ? std::numeric_limits<std::uint32_t>::max() : files.rlim_cur;
  return session_room(machine_memory(), descriptors);
}

}  // namespace vok::web
