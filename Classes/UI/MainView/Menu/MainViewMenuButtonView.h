// The menu bar of the main screen: a 273 x 46 strip in the top-left corner
// whose buttons "常用", "筛选" and "排序" open the saved-filter, filter and
// sort-order panels over the main view. A selection picture behind the
// buttons marks the button whose panel is open and slides from button to
// button; the separators hide while it shows. The main screen shows the bar
// only on list channels whose filter menu has arrived.
//
// Every opening makes a new panel controller (and panel), which reads the
// menu manager's state at that moment; the bar keeps the latest controller
// of each kind. A panel that closes by itself tells the bar through
// resetSelectedButtonView.
//
// Main thread only; the bar holds the main view weakly (it is its subview).
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/Menu/UIButtonBase.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/View.h"

class CommonViewController;
class FilterViewController;
class OrderViewController;

class MainViewMenuButtonView : public kes::View {
 public:
  MainViewMenuButtonView();

  std::shared_ptr<UIButtonBase> commonButton;
  std::shared_ptr<UIButtonBase> filterButton;
  std::shared_ptr<UIButtonBase> orderButton;
  UIButtonBase* selectedMenuButton = nullptr;   // one of the three; none while no panel is open
  std::shared_ptr<kes::ImageView> selectedButtonView;
  std::shared_ptr<FilterViewController> filterViewController;
  std::shared_ptr<CommonViewController> commonViewController;
  std::shared_ptr<OrderViewController> orderViewController;
  std::weak_ptr<kes::View> mainView;
  std::shared_ptr<kes::View> buttonSideImageViewLeft;
  std::shared_ptr<kes::View> buttonSideImageViewRight;

  void setMainView(const std::shared_ptr<kes::View>& view) { mainView = view; }
  void createMenuButtons();
  // Opens the saved-filter panel as a touch on its button would (the new-user guide's step).
  void KesShowCommonView();
  // No button selected: picture hidden, separators shown. Closes no panel.
  void resetSelectedButtonView();

  void buttonPressedDown(UIButtonBase* button);
  void buttonPressedUpInside(UIButtonBase* button);
  void buttonPressedUpOutSide(UIButtonBase* button);

  static kes::Rect getViewRect() { return {0, 0, 273, 46}; }
  static kes::Color getViewBackgroundColor() { return kes::Color::clearColor(); }
  static kes::Rect getCommonButtonRect() { return {0, 2, 70, 46}; }
  static kes::Rect getFilterButtonRect() { return {70, 2, 70, 46}; }
  static kes::Rect getOrderButtonRect() { return {138, 2, 70, 46}; }
  static const char* getCommenButtonText() { return "常用"; }
  static const char* getFilterButtonText() { return "筛选"; }
  static const char* getOrderButtonText() { return "排序"; }
  static kes::Rect getBtnLeftSideRect() { return {70, 17, 1, 15}; }
  static kes::Rect getBtnRightSideRect() { return {139, 17, 1, 15}; }
  static kes::Color getBtnSidesColor() { return kes::Color::rgb255(214, 214, 214, 1); }
  static kes::Image getFilterButtonSelectedImage();
  static kes::Color getMenuButtonTextColor() { return {0.2, 0.2, 0.2, 1}; }
  static kes::Color getMenuButtonShadowColor() { return kes::Color::whiteColor(); }
  static kes::Size getMenuButtonShadowOffSet() { return {0, 1}; }
  static kes::Font getMenuButtonTextFont() { return kes::Font::fontWithName("HelveticaNeue", 15); }
  static float getButtonViewMovingTime() { return 0.4f; }

 private:
  void cteateSelectedButtonView();
  void createCommonButton();
  void createFilterButton();
  void createOrderButton();
  void createButtonSideViewImages();
  void setMenuButtonStyle(UIButtonBase& button, const char* title);

  void showMenuView(UIButtonBase* button);
  void hideMenuView(UIButtonBase* button);
  void createCommonViewController();
  void createFilterViewController();
  void createOrderViewController();

  void showSelectedButtonView();
  void hideSelectedButtonView();
  void moveToSelectedButtonFrame();
  void moveSelectedButtonView(UIButtonBase* button);
  void setSeparatorsHidden(bool hidden);
};
