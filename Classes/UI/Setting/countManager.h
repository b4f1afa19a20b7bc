// The launch counters and the new-user guide's overlays and lock-screen
// buttons. For now it keeps the view that receives them and answers that no
// guide is due, so nothing blocks the screen; the counters and overlays
// come with the guide. One process-wide object, main thread only.
#pragma once

#include <memory>

#include "Platform/UIKit/View.h"

class countManager {
 public:
  static countManager& getInstance();
  countManager(const countManager&) = delete;
  countManager& operator=(const countManager&) = delete;

  // The view that receives the overlays and the lock-screen buttons.
  void setSuperView(std::shared_ptr<kes::View> view) { superView_ = std::move(view); }
  const std::shared_ptr<kes::View>& superView() const { return superView_; }

  bool isShowKesShowNavigation() { return false; }
  bool isShowKesCommonMenu() { return false; }
  bool isShowNavigationLockScreenButton() const { return false; }
  bool isShowCommonMenuLockScreenButton() const { return false; }
  bool isShowCommonMenuGuide() const { return false; }
  void showButtonLockScreen() {}
  void hideButtonLockScreen() {}

 private:
  countManager() = default;
  std::shared_ptr<kes::View> superView_;
};
