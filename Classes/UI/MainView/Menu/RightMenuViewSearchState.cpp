// The right slide-in menu's search state: a touch on the search field widens
// the panel to 412 points over the search panel (hot-keyword cloud, keyword
// tips), typing asks for tips, the search key opens the results page; the
// cancel button or a touch on the overlay returns to the navigation state.
#include "Classes/UI/MainView/Menu/ChannelMenuView.h"
#include "Classes/UI/MainView/Menu/RightMenuView.h"
#include "Classes/UI/MainView/Search/SearchMenuView.h"
#include "Classes/UI/MainView/Search/SearchResultFactory.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/TextTrim.h"
#include "Platform/UIKit/TextField.h"

void RightMenuView::createSearchMenuView() {
  searchMenuView = SearchMenuView::create();
  searchMenuView->setHidden(true);
  addSubview(searchMenuView);
}

void RightMenuView::bindSearchField() {
  std::weak_ptr<kes::View> self = shared_from_this();
  auto on = [self](void (RightMenuView::*step)()) {
    return [self, step](kes::Control&) {
      if (auto menu = std::static_pointer_cast<RightMenuView>(self.lock())) (menu.get()->*step)();
    };
  };
  kes::TextField& field = searchBar->searchField();
  field.addTarget(self, kes::ControlEventTouchDown, on(&RightMenuView::cilckSearchBar));
  field.addTarget(self, kes::ControlEventEditingChanged, on(&RightMenuView::getSearchWordValue));
  field.addTarget(self, kes::ControlEventEditingDidEndOnExit, on(&RightMenuView::pressKeyboardSearch));
}

void RightMenuView::cilckSearchBar() {
  if (viewState == 1) {
    changeToSearchState();
    searchBar->becomeFirstResponder();
  }
  KES_LOG_TRACE();
}

// ---- entering and leaving ----

void RightMenuView::changeToSearchState() {
  viewState = 2;
  hideChannelMenuView();
  showSearchMenuView();
  showTagCloud();
  searchBar->setFrame(getSearchBarSearchStateRect());
  viewChangeToBig();
  viewMoveToSearchRect();
  searchBar->becomeFirstResponder();
}

void RightMenuView::viewChangeToBig() {
  setFrame(getBigViewRightRect());
  createButtonSearchCancel();
}

void RightMenuView::viewMoveToSearchRect() {
  kes::View::animate(kNavigationMovingSeconds, [this] { setFrame(getBigViewRect()); });
}

// One cancel button serves every entry into the search state.
void RightMenuView::createButtonSearchCancel() {
  if (buttonSearchCancel) return;
  buttonSearchCancel = std::make_shared<kes::Button>(getButtonSearchCancelRect());
  buttonSearchCancel->setTitle("取消", kes::ControlStateNormal);
  buttonSearchCancel->titleLabel().setFont(kes::Font::fontWithName("HelveticaNeue", 14));
  const kes::Color grey = kes::Color::colorWithWhite(0.2, 1);
  buttonSearchCancel->setTitleColor(grey, kes::ControlStateNormal);
  buttonSearchCancel->setTitleColor(grey, kes::ControlStateHighlighted);
  buttonSearchCancel->setBackgroundImage(kes::Image::imageNamed("NavigationCancelbtn"), kes::ControlStateNormal);
  buttonSearchCancel->setBackgroundImage(kes::Image::imageNamed("NavigationCancelbtn-press"),
                                         kes::ControlStateHighlighted);
  buttonSearchCancel->setContentEdgeInsets({0, -4, 0, 0});
  std::weak_ptr<kes::View> self = shared_from_this();
  buttonSearchCancel->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto menu = std::static_pointer_cast<RightMenuView>(self.lock())) menu->buttonSearchCancelPressed();
  });
  addSubview(buttonSearchCancel);
}

void RightMenuView::changeToNavigationState() {
  KES_LOG_TRACE();
  clearTagCloud();
  navigationChangeToSmall();
  changeSearchBarToNavigationState();
  viewState = 1;
}

void RightMenuView::navigationChangeToSmall() {
  setFrame(getBigViewRect());
  if (searchMenuView) searchMenuView->hideKeyWordView();
  std::weak_ptr<kes::View> self = shared_from_this();
  kes::View::animate(
      kNavigationMovingSeconds, [this] { setFrame(getSmallViewRect()); },
      [self](bool finished) {
        auto menu = std::static_pointer_cast<RightMenuView>(self.lock());
        if (!menu || !finished || menu->viewState != 1) return;   // a newer move or state took over
        menu->showChannelMenuView();
        menu->hideSearchMenuView();
      });
}

// Not an edit: the tips are not asked for the emptied field.
void RightMenuView::changeSearchBarToNavigationState() {
  searchBar->setText("");
  searchBar->setPlaceholder("输入片名、主演或导演");
  searchBar->resignFirstResponder();
  searchBar->setFrame(getSearchBarSmallRect());
}

// ---- typing and searching ----

void RightMenuView::getSearchWordValue() {
  KES_LOG_TRACE();
  text = kes::TextTrim::trim(searchBar->text());
  kes::Log::line(text);
  if (!searchMenuView) return;
  if (text.empty()) {
    searchMenuView->clearKWTableView();
    searchMenuView->refrashKWTableView();
    searchMenuView->showTagCloudView();
    searchMenuView->hideKeyWordView();
    return;
  }
  searchMenuView->hideTagCloudView();
  searchMenuView->showKeyWordView();
  searchMenuView->setSearchKeyWord(text);
  searchMenuView->requestForData();
}

void RightMenuView::pressKeyboardSearch() {
  // The field as it stands is searched, even when it was emptied by leaving
  // the search state after something had been typed.
  text = kes::TextTrim::trim(searchBar->text());
  auto keep = shared_from_this();
  searchBar->resignFirstResponder();
  if (searchMenuView) searchMenuView->clearKeyWord();
  searchMenuViewMoveRight();
  SearchResultFactory::shareInstance().createSRView(text, "all");
  KES_LOG_TRACE();
}

void RightMenuView::searchMenuViewMoveRight() {
  clearTagCloud();
  changeSearchBarToNavigationState();
  RightMenuBaseView::viewMoveRight();
}

void RightMenuView::hideRightMenuView() {
  changeToNavigationState();
  viewMoveRight();
}

// ---- children ----

void RightMenuView::showChannelMenuView() {
  if (!channelMenuView) return KES_LOG_ERROR();
  channelMenuView->setHidden(false);
}

void RightMenuView::hideChannelMenuView() {
  if (!channelMenuView) return KES_LOG_ERROR();
  channelMenuView->setHidden(true);
}

void RightMenuView::showSearchMenuView() {
  if (!searchMenuView) return KES_LOG_ERROR();
  searchMenuView->setHidden(false);
}

void RightMenuView::hideSearchMenuView() {
  if (!searchMenuView) return KES_LOG_ERROR();
  searchMenuView->setHidden(true);
  searchMenuView->clearKWTableView();
  searchMenuView->refrashKWTableView();   // no stale rows when the list shows again
}

void RightMenuView::showTagCloud() {
  if (searchMenuView) searchMenuView->createHotTipsViewController();
}

void RightMenuView::clearTagCloud() {
  if (searchMenuView) searchMenuView->clearTagCould();
}
