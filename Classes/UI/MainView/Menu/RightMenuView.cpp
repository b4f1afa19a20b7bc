/*
 * Builds the right menu off screen, slides it in over a dismiss overlay, and slides it out and
 * removes it again. The base class handles the shadow, overlay and moves; RightMenuView adds the
 * search bar and channel menu, and lets viewState decide what a touch on the overlay does. The
 * opener calls create(), setSuperView(), createDismissButton(), adds the panel to the host and
 * then calls viewMoveLeft().
 */
#include "Classes/UI/MainView/Menu/RightMenuView.h"

#include <cmath>

#include "Classes/UI/MainView/Menu/ChannelMenuView.h"
#include "Classes/UI/MainView/Menu/DismissButton.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/Setting/countManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/TextField.h"

// ---- base ----

void RightMenuBaseView::initSelfView() {
  setBackgroundColor({0.961, 0.961, 0.961, 1});
  setFrame(getViewRect());
}

double RightMenuBaseView::shadowWidth() const {
  return std::trunc(kes::Image::imageNamed("Navigation_Shadow_image").size().width);
}

// The shadow hangs off the panel's left side, so the panel must rest further out by its width.
// With a shadow 20 wide the panel starts at 1044 and the shadow covers 1024 to 1044.
kes::Rect RightMenuBaseView::getViewRightRect() const { return {1024 + shadowWidth(), 0, 248, 768}; }

void RightMenuBaseView::createSubViews() {
  leftShadow = std::make_shared<kes::ImageView>(kes::Image::imageNamed("Navigation_Shadow_image"));
  const double s = shadowWidth();
  leftShadow->setFrame({-s, 0, s, frame().height()});
  addSubview(leftShadow);
}

void RightMenuBaseView::createDismissButton() {
  auto host = superView.lock();
  if (!host) {
    KES_LOG_ERROR();
    return;
  }
  dismissButton = std::make_shared<RightMenuDismissButton>();
  // The panel owns the button and the button owns this handler, so a strong pointer here would
  // form a cycle.
  std::weak_ptr<kes::View> self = shared_from_this();
  dismissButton->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto panel = std::static_pointer_cast<RightMenuBaseView>(self.lock())) panel->dimmissButtonPressUpInside();
  });
  host->addSubview(dismissButton);
}

void RightMenuBaseView::dimmissButtonPressUpInside() { viewMoveRight(); }

void RightMenuBaseView::viewMoveLeft() {
  if (dismissButton) dismissButton->showDismissButton();
  kes::View::animate(kSlideSeconds, [this] { setFrame(getViewLeftRect()); });
}

void RightMenuBaseView::viewMoveRight() {
  if (dismissButton) dismissButton->hideDismissButton();
  countManager::getInstance().hideButtonLockScreen();
  // The panel keeps itself alive until the move has ended and it is removed.
  auto self = shared_from_this();
  // The clean-up ignores the finished flag, so an interrupted move still removes the overlay and
  // the panel. The null check covers a second close, when the overlay is already gone.
  kes::View::animate(kSlideSeconds, [this] { setFrame(getViewRightRect()); }, [this, self](bool) {
    if (dismissButton) dismissButton->removeFromSuperview();
    dismissButton.reset();
    removeFromSuperview();
  });
}

// ---- the menu ----

std::shared_ptr<RightMenuView> RightMenuView::create() {
  auto panel = std::make_shared<RightMenuView>();
  // Sets the frame, which createSubViews() then reads for the shadow's height.
  panel->initSelfView();
  panel->createSubViews();
  panel->viewState = 1;
  panel->sendSelfPointToMenuManager();
  panel->createSubView();
  return panel;
}

void RightMenuView::sendSelfPointToMenuManager() {
  MenuManager::sharedInstance()->rightMenuView = std::static_pointer_cast<RightMenuView>(shared_from_this());
}

void RightMenuView::createSubView() {
  createSearchBarBackGround();
  createChannelMenuView();
  createSearchMenuView();
  createSearchBar();
}

void RightMenuView::createSearchBarBackGround() {
  // Already as wide as the search state (412), so widening the panel needs no change here; at 248
  // the rest lies beyond the screen's right edge.
  searchBarBackGround = std::make_shared<kes::View>(kes::Rect(0, 0, 412, 64));
  searchBarBackGround->setBackgroundColor({0.894, 0.894, 0.894, 1});
  addSubview(searchBarBackGround);
}

void RightMenuView::createChannelMenuView() {
  channelMenuView = ChannelMenuView::create();
  channelMenuView->createSubViews();
  addSubview(channelMenuView);
}

void RightMenuView::createSearchBar() {
  searchBar = std::make_shared<kes::SearchBar>(getSearchBarSmallRect());
  searchBar->setBackgroundColor(kes::Color::clearColor());
  // With the bar's own background gone, searchBarBackGround shows through.
  if (auto background = searchBar->backgroundView()) background->removeFromSuperview();
  searchBar->setPlaceholder("输入片名、主演或导演");
  kes::TextField& field = searchBar->searchField();
  field.setFont(kes::Font::fontWithName("HelveticaNeue", 14));
  field.setTextColor(kes::Color::rgb255(69, 69, 69));
  field.setKeyboardType(kes::KeyboardType::NamePhonePad);
  field.setAutocapitalizationType(kes::TextAutocapitalizationType::None);
  // Reads searchBar, so it must follow its creation.
  bindSearchField();
  addSubview(searchBar);
}

void RightMenuView::dimmissButtonPressUpInside() {
  // From the search state the first touch only returns to navigation; another one closes the menu.
  if (viewState == 1) viewMoveRight();
  else changeToNavigationState();
}

void RightMenuView::viewMoveLeft() {
  viewState = 1;
  RightMenuBaseView::viewMoveLeft();
}
