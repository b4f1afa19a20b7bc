// A screen told by its distributor that a request has ended. Always called on
// the main run loop, on a later turn than the outcome itself.
#pragma once

#include <memory>

class DisToUIDelegateEntity;

class UIReloadDataDelegate {
 public:
  virtual ~UIReloadDataDelegate() = default;
  virtual void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {}
};
