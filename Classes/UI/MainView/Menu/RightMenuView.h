// The right slide-in menu: a 248-point panel that slides in from the right
// edge over a dark overlay, with a search bar on top and, below it, the
// channel menu with the history, download and settings entries. A touch on
// the overlay, a chosen channel or a chosen entry slides it out and removes
// it. A touch on the search field turns it into the search state: 412 points
// wide over the search panel (hot-keyword cloud, keyword tips) with a cancel
// button; the cancel button or the overlay return to the navigation state,
// the search key closes the menu and opens the results page. The panel
// registers itself with MenuManager (weakly) before its rows are built. The
// host view (held weakly) owns the overlay and the panel while they are
// shown. Make it with RightMenuView::create(). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/SearchBar.h"
#include "Platform/UIKit/View.h"

class ChannelMenuView;
class RightMenuDismissButton;
class SearchMenuView;

class RightMenuBaseView : public kes::View {
 public:
  std::weak_ptr<kes::View> superView;
  std::shared_ptr<kes::ImageView> leftShadow;
  std::shared_ptr<RightMenuDismissButton> dismissButton;

  void setSuperView(const std::shared_ptr<kes::View>& view) { superView = view; }
  void createDismissButton();
  virtual void dimmissButtonPressUpInside();
  virtual void viewMoveLeft();
  void viewMoveRight();

  virtual kes::Rect getViewRect() const { return {1024, 0, 248, 768}; }
  virtual kes::Rect getViewLeftRect() const { return {776, 0, 248, 768}; }
  virtual kes::Rect getViewRightRect() const;
  static constexpr double kSlideSeconds = 0.4;

 protected:
  void initSelfView();
  void createSubViews();
  double shadowWidth() const;
};

class RightMenuView : public RightMenuBaseView {
 public:
  static std::shared_ptr<RightMenuView> create();

  std::string text;
  int viewState = 1;   // 1 navigation, 2 search
  std::shared_ptr<kes::SearchBar> searchBar;
  std::shared_ptr<kes::View> searchBarBackGround;
  std::shared_ptr<kes::Button> buttonSearchCancel;
  std::shared_ptr<ChannelMenuView> channelMenuView;
  std::shared_ptr<SearchMenuView> searchMenuView;

  void dimmissButtonPressUpInside() override;
  void viewMoveLeft() override;
  kes::Rect getViewRightRect() const override { return {1054, 0, 248, 768}; }

  static kes::Rect getSearchBarSmallRect() { return {9, 0, 230, 64}; }

  // ---- the search state (RightMenuViewSearchState.cpp) ----
  static kes::Rect getSearchBarSearchStateRect() { return {9, 0, 323, 64}; }
  static kes::Rect getButtonSearchCancelRect() { return {330, 0, 82, 64}; }
  static kes::Rect getSmallViewRect() { return {776, 0, 248, 768}; }
  static kes::Rect getBigViewRect() { return {612, 0, 412, 768}; }
  static kes::Rect getBigViewRightRect() { return {776, 0, 412, 768}; }
  static constexpr double kNavigationMovingSeconds = 0.3;

  void cilckSearchBar();
  void changeToSearchState();
  void changeToNavigationState();
  void getSearchWordValue();
  void pressKeyboardSearch();
  void buttonSearchCancelPressed() { changeToNavigationState(); }
  void searchMenuViewMoveRight();
  void hideRightMenuView();
  void showChannelMenuView();
  void hideChannelMenuView();
  void showSearchMenuView();
  void hideSearchMenuView();
  void showTagCloud();
  void clearTagCloud();

 private:
  void createSearchMenuView();
  void bindSearchField();
  void createButtonSearchCancel();
  void viewChangeToBig();
  void viewMoveToSearchRect();
  void navigationChangeToSmall();
  void changeSearchBarToNavigationState();

  void sendSelfPointToMenuManager();
  void createSubView();
  void createSearchBarBackGround();
  void createChannelMenuView();
  void createSearchBar();
};
