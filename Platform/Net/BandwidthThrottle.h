// The token bucket behind the process-wide bandwidth limit. Filled at `limit`
// bytes per second up to a burst of a twentieth of a second or one receive
// chunk, whichever is more; a transfer takes a chunk once the bucket holds it
// (a chunk above the burst once the bucket is full, leaving it in debt), so
// chunks of any size pass and the average rate holds from the first byte.
// Times are passed in, which keeps it a plain value that tests drive. Used on
// the HTTP worker only.
#pragma once

#include <cstdint>

namespace kes {

class BandwidthThrottle {
 public:
  // Resets the bucket to empty when the limit changes.
  void setLimit(uint64_t bytesPerSecond, double now);
  uint64_t limit() const { return limit_; }

  static constexpr uint64_t chunkBytes = 16384;   // libcurl's largest write

  // Whether a chunk of `bytes` may pass now (always when unlimited).
  bool hasTokens(double now, uint64_t bytes = chunkBytes);
  // Takes `bytes` when they may pass.
  bool take(uint64_t bytes, double now);
  // Seconds until a chunk of `bytes` may pass; 0 when it may already.
  double secondsUntilTokens(double now, uint64_t bytes = chunkBytes);

 private:
  void refill(double now);
  double burst() const;
  double needed(uint64_t bytes) const;

  uint64_t limit_ = 0;
  double tokens_ = 0;
  double last_ = 0;
};

}  // namespace kes
