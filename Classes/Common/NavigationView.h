// The 1024 x 49 top bar of the detail, search-result, player and other
// full screens: a stretched background picture, a centred title and, when
// the screen asks for one, a back button. The bar's view tree owns the
// title label and the back button; the fields are references into it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

class NavigationView : public kes::View {
 public:
  // initWithBkImage: the bar with the named package picture behind it.
  explicit NavigationView(const std::string& bkImageName);

  void initTitle();
  void setTitle(const std::string& title, const kes::Color& ByTxtColor);
  void initBackButton(const kes::Rect& frame, const std::string& ByBtnImg, const std::string& ByBtnPressImg);
  // Does nothing before initBackButton has made the button.
  void addBackBtnTarget(std::weak_ptr<void> target, kes::Control::Action action, unsigned forControlEvents);
  // The 1024 x 46 bar of a full-screen page: "nb_bg100.png", the back button
  // at the left calling back (while owner lives) and the title in dark grey.
  static std::shared_ptr<NavigationView> pageBar(const std::string& title, std::weak_ptr<void> owner,
                                                 kes::Control::Action back);
  // Clear bar at alpha 0.7, for the player and the photo viewer.
  void setBlackColorLowVersion();

  kes::Image imgBk;
  std::shared_ptr<kes::View> navigationBar;   // reserved: nothing sets or reads it
  std::shared_ptr<kes::Label> labelTitle;
  std::shared_ptr<kes::Button> btnBack;
  // Never assigned, so it stays below 5 and setBlackColorLowVersion always acts.
  float systemVersion = 0;
};
