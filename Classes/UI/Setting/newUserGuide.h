// The first launch's guide overlays on the main screen: the navigation guide
// (pictures pointing at the search field and the download entry) and the
// saved-filter menu guide (a darkened panel with its picture), each faded in,
// and a full-screen dismiss button on top that hides both on any touch and
// has the main screen take away its common lock view. All views are made
// once, with the guide. Main thread only; countManager keeps the guide.
#pragma once

#include <memory>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/View.h"

class newUserGuide {
 public:
  static constexpr double kFadeSeconds = 0.3;
  static constexpr double kCommonMenuDelaySeconds = 0.4;

  newUserGuide();

  void setSuperView(std::shared_ptr<kes::View> view) { superView = std::move(view); }
  void showNavigationGuide();
  void hideNavigationGuide();
  void showCommonMenuGuide();
  void hideCommonMenuGuide();
  void pressDismissButton();

  std::shared_ptr<kes::View> superView;
  std::shared_ptr<kes::View> navigationGuide;
  std::shared_ptr<kes::View> commonMenuGuid;
  std::shared_ptr<kes::ImageView> searchGuideImageView;
  std::shared_ptr<kes::ImageView> downloadImageView;
  std::shared_ptr<kes::ImageView> commonMenuGuideImageView;
  std::shared_ptr<kes::Button> dismissButton;

 private:
  void show(const std::shared_ptr<kes::View>& guide, double delay);
  static void hide(const std::shared_ptr<kes::View>& guide);
};
