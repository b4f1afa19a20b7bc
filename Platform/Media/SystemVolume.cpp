#include "Platform/Media/SystemVolume.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"

namespace kes {

namespace {
// Levels closer than this are the same level (libmpv keeps the volume as a
// percentage in floating point).
constexpr double kSameLevel = 1e-4;
}

SystemVolume& SystemVolume::shared() {
  static SystemVolume* volume = new SystemVolume();
  return *volume;
}

void SystemVolume::setVolume(double level) {
  if (!store(level, 0)) return;
  const double now = level_;
  RunLoop::main().post([now] { announce(now); });
}

int SystemVolume::addListener(Apply apply) {
  const int token = nextToken_++;
  apply(level_);
  listeners_[token] = std::move(apply);
  return token;
}

void SystemVolume::removeListener(int token) { listeners_.erase(token); }

void SystemVolume::noteOutsideChange(double level, int fromToken) {
  if (store(level, fromToken)) announce(level_);
}

void SystemVolume::resetForTesting(double level) {
  listeners_.clear();
  level_ = std::clamp(level, 0.0, 1.0);
}

bool SystemVolume::store(double level, int exceptToken) {
  if (!std::isfinite(level)) return false;
  level = std::clamp(level, 0.0, 1.0);
  if (std::fabs(level - level_) < kSameLevel) return false;
  level_ = level;
  // A listener may remove itself (a player going away): walk a copy.
  const auto listeners = listeners_;
  for (const auto& [token, apply] : listeners)
    if (token != exceptToken) apply(level_);
  return true;
}

void SystemVolume::announce(double level) {
  NotificationCenter::defaultCenter().post(SystemVolumeDidChangeNotification, nullptr,
                                           Json{{SystemVolumeNotificationParameter, level}});
}

}  // namespace kes
