// Told when a progress panel has finished hiding (its fade is over). Main
// thread; the panel does not retain its delegate.
#pragma once

namespace kes {

class ProgressHUD;

class ProgressHUDDelegate {
 public:
  virtual ~ProgressHUDDelegate() = default;
  virtual void hudWasHidden(ProgressHUD& hud) {}
};

}  // namespace kes
