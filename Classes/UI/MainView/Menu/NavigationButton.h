// The top-right button of the main screen, the detail page and the search
// results page that opens the right slide-in menu over the view it is given.
// Its frame is the size of its picture at the right edge of the screen. The
// host view is held weakly: the button is one of its subviews, and a strong
// hold would keep both alive for good. Main thread only.
#pragma once

#include <memory>

#include "Classes/UI/MainView/Menu/UIButtonBase.h"

class NavigationButton : public UIButtonBase {
 public:
  // Frame and pictures; the touch handlers are bound by bind() once the
  // button is owned by a shared_ptr.
  NavigationButton();
  static std::shared_ptr<NavigationButton> create();

  std::weak_ptr<kes::View> superView;
  void setSuperView(const std::shared_ptr<kes::View>& view) { superView = view; }

  // Opens the right slide-in menu over the host view.
  virtual void showNavigationMenu();

 private:
  void initSelfView();
  void initAciton();
};
