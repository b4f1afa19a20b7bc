// The right slide-in menu: a 248-point panel that slides in from the right
// edge over a dark overlay, with a search bar on top and, below it, the
// channel menu with the history, download and settings entries. A touch on
// the overlay, a chosen channel or a chosen entry slides it out and removes
// it. The panel registers itself with MenuManager (weakly) before its rows
// are built. The host view (held weakly) owns the overlay and the panel
// while they are shown. Make it with RightMenuView::create(). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/SearchBar.h"
#include "Platform/UIKit/View.h"

class ChannelMenuView;
class RightMenuDismissButton;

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

  void dimmissButtonPressUpInside() override;
  void viewMoveLeft() override;
  kes::Rect getViewRightRect() const override { return {1054, 0, 248, 768}; }

  static kes::Rect getSearchBarSmallRect() { return {9, 0, 230, 64}; }

 private:
  void sendSelfPointToMenuManager();
  void createSubView();
  void createSearchBarBackGround();
  void createChannelMenuView();
  void createSearchBar();
};
