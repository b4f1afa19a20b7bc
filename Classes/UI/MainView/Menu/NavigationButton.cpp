/*
 * Puts the button in the top-right corner and, on a release inside it, builds a new slide-in menu
 * over the host view. The constructor sets the looks; create() binds the touch afterwards, because
 * shared_from_this() needs an owning shared_ptr. Without a live host a touch only logs an error.
 */
#include "Classes/UI/MainView/Menu/NavigationButton.h"

#include <cmath>

#include "Classes/UI/MainView/Menu/RightMenuView.h"
#include "Platform/Foundation/Log.h"

NavigationButton::NavigationButton() { initSelfView(); }

std::shared_ptr<NavigationButton> NavigationButton::create() {
  auto button = std::make_shared<NavigationButton>();
  button->initAciton();
  return button;
}

void NavigationButton::initSelfView() {
  const kes::Image normal = kes::Image::imageNamed("NavigationBarBackgroundNormal.png");
  // A picture 60.5 wide gives w = 60 and x = 964.
  const double w = std::trunc(normal.size().width), h = std::trunc(normal.size().height);
  setFrame({1024 - w, 0, w, h});
  setBackgroundColor(kes::Color::clearColor());
  setBackgroundImage(normal, kes::ControlStateNormal);
  setBackgroundImage(kes::Image::imageNamed("NavigationBarBackgroundPressed.png"), kes::ControlStateHighlighted);
}

void NavigationButton::initAciton() {
  std::weak_ptr<View> self = shared_from_this();
  addTarget(self, kes::ControlEventTouchUpInside, [](kes::Control& sender) {
    static_cast<NavigationButton&>(sender).showNavigationMenu();
  });
}

void NavigationButton::showNavigationMenu() {
  KES_LOG_TRACE();
  auto host = superView.lock();
  if (!host) {
    KES_LOG_ERROR();
    return;
  }
  auto menu = RightMenuView::create();
  menu->setSuperView(host);
  // Looks up the host set just above, and runs before the panel is added so that the overlay lies
  // beneath it.
  menu->createDismissButton();
  host->addSubview(menu);
  menu->viewMoveLeft();
}
