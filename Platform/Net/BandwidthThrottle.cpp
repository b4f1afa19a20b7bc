#include "Platform/Net/BandwidthThrottle.h"

#include <algorithm>

namespace kes {

void BandwidthThrottle::setLimit(uint64_t bytesPerSecond, double now) {
  if (bytesPerSecond == limit_) return;
  limit_ = bytesPerSecond;
  tokens_ = 0;
  last_ = now;
}

// A twentieth of a second smooths the worker's wake-ups at high limits; at
// low ones a whole chunk must fit, or a chunk could never pass.
double BandwidthThrottle::burst() const {
  return std::max(static_cast<double>(limit_) / 20.0, static_cast<double>(chunkBytes));
}

double BandwidthThrottle::needed(uint64_t bytes) const {
  return std::min(static_cast<double>(bytes), burst());
}

void BandwidthThrottle::refill(double now) {
  if (now > last_) {
    tokens_ = std::min(burst(), tokens_ + (now - last_) * static_cast<double>(limit_));
    last_ = now;
  }
}

bool BandwidthThrottle::hasTokens(double now, uint64_t bytes) {
  if (limit_ == 0) return true;
  refill(now);
  return tokens_ >= needed(bytes);
}

bool BandwidthThrottle::take(uint64_t bytes, double now) {
  if (!hasTokens(now, bytes)) return false;
  if (limit_ != 0) tokens_ -= static_cast<double>(bytes);
  return true;
}

double BandwidthThrottle::secondsUntilTokens(double now, uint64_t bytes) {
  if (hasTokens(now, bytes)) return 0;
  return (needed(bytes) - tokens_) / static_cast<double>(limit_);
}

}  // namespace kes
