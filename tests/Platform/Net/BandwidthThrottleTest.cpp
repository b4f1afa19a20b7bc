#include "Platform/Net/BandwidthThrottle.h"

#include <gtest/gtest.h>

using kes::BandwidthThrottle;

TEST(BandwidthThrottle, UnlimitedAlwaysGives) {
  BandwidthThrottle throttle;
  EXPECT_TRUE(throttle.take(1 << 20, 0.0));
  EXPECT_TRUE(throttle.take(1 << 20, 0.0));
  EXPECT_EQ(throttle.secondsUntilTokens(0.0), 0.0);
}

// Whatever the chunk size, the bytes taken over a long run stay at the rate:
// never above it (a chunk larger than the burst may overdraw by itself) and
// below it by at most one chunk.
TEST(BandwidthThrottle, AverageHoldsForAnyChunkSize) {
  for (uint64_t chunk : {512u, 16384u, 65536u}) {
    BandwidthThrottle throttle;
    throttle.setLimit(16384, 0.0);
    uint64_t taken = 0;
    for (double now = 0; now <= 60.0; now += 0.001)
      if (throttle.take(chunk, now)) taken += chunk;
    double allowed = 16384.0 * 60.0;
    EXPECT_LE(taken, allowed + (chunk > BandwidthThrottle::chunkBytes ? chunk : 0)) << "chunk " << chunk;
    EXPECT_GE(taken, allowed - chunk) << "chunk " << chunk;
  }
}

TEST(BandwidthThrottle, IdleTimeBuysOnlyAShortBurst) {
  BandwidthThrottle throttle;
  throttle.setLimit(1000000, 0.0);
  uint64_t taken = 0;
  while (throttle.take(1000, 100.0)) taken += 1000;   // after 100 s of nothing
  EXPECT_LE(taken, 1000000u / 20);
  double wait = throttle.secondsUntilTokens(100.0, 1000);
  EXPECT_GT(wait, 0.0);
  EXPECT_FALSE(throttle.hasTokens(100.0 + wait * 0.5, 1000));
  EXPECT_TRUE(throttle.hasTokens(100.0 + wait + 1e-6, 1000));
}
