#include "web/limits.h"

#include <algorithm>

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
