// The launch counters and what they decide for a new user: during the first
// five launches the main screen opens its navigation and saved-filter menus by
// itself once per run, behind two transparent lock-screen buttons; at the
// first launch the guide overlays show and the six default saved-filter files
// are written. The counters live in the preference file's Root / Preference /
// Count branch, changed in the preference store's own copy and written back
// through it, so the rate reminder's changes to the same file are never lost;
// a missing branch is made empty and its counters read 0.
// One process-wide object, made (and the launch counted) on first use; main
// thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/View.h"

class newUserGuide;

struct DisplayMenuCount {
  uint32_t displayMenuCount = 0, kesDisplayCommonMenuCount = 0, displayCommonMenuCount = 0, displayFilterMenuCount = 0,
           displayOrderMenuCount = 0, userDisplayMenuCount = 0, kesDisplayMenuCount = 0;
};
struct DisplayNavigationCount {
  uint32_t displayNavigationCount = 0, kesDisplayNavigationCount = 0, userDisplayNavigationCount = 0;
};
struct DisplayCount {
  DisplayMenuCount menuCount;
  DisplayNavigationCount navigationCount;
  uint32_t launchCount = 0;
};

class countManager {
 public:
  static constexpr uint32_t kIntroductionLaunches = 5;
  static constexpr const char* kCommonFilterFiles[] = {"cartoonCommonSearchItem", "entertainmentsCommonSearchItem",
                                                       "movieCommonSearchItem",   "sportCommonSearchItem",
                                                       "tvCommonSearchItem",      "varietyCommonSearchItem"};

  static countManager& getInstance();
  countManager(const countManager&) = delete;
  countManager& operator=(const countManager&) = delete;

  // The view that receives the overlays and the lock-screen buttons.
  void setSuperView(std::shared_ptr<kes::View> view) { superView_ = std::move(view); }
  const std::shared_ptr<kes::View>& superView() const { return superView_; }

  // Rules N, C (each answers YES at most once per run) and NL, CG, CL.
  bool isShowKesShowNavigation();
  bool isShowKesCommonMenu();
  bool isShowNavigationLockScreenButton() const;
  bool isShowCommonMenuLockScreenButton() const;
  bool isShowCommonMenuGuide() const;
  void showButtonLockScreen();
  void hideButtonLockScreen();
  void pressButtonLockScreen();

  const DisplayCount& displayCount() const { return displayCount_; }
  std::shared_ptr<kes::Button> buttonLockScreen, buttonLockScreenTitle;
  std::shared_ptr<newUserGuide> NUGuide;

  // Tests: counts a new launch from the preference file as a new process would.
  void relaunchForTesting();
  // Tests of other screens: this run behaves as one after the introduction.
  void pastIntroductionForTesting();

 private:
  countManager();
  void countLaunch();
  void writeDefaultFilters();
  void refreshDisplayCount();
  void showGuide(bool navigation);

  std::shared_ptr<kes::View> superView_;
  DisplayCount displayCount_;
  bool isHaveShowNavigation = false;
  bool isHaveShowCommonMenu = false;
};
