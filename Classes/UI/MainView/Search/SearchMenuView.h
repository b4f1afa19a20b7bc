// The search panel of the right slide-in menu, below the search bar in the
// search state: the keyword tips list and, above it while the search state
// lasts, the hot-keyword cloud, each on the panel's top half. A chosen tip
// or hot keyword closes the menu through the panel's parent, the
// RightMenuView. The panel owns the tips list, the cloud and its wait view.
// Make it with create(). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/Search/TagsCloudEventsDelegate.h"
#include "Classes/UI/MainView/Search/moveSearchBarOutDelegate.h"
#include "Platform/UIKit/View.h"

class SearchKeyWordViewController;
class TagCloudViewController;
class WaitView;

class SearchMenuView : public kes::View, public TagsCloudEventsDelegate, public moveSearchBarOutDelegate {
 public:
  static std::shared_ptr<SearchMenuView> create();

  std::shared_ptr<SearchKeyWordViewController> keyWordViewController;
  std::shared_ptr<WaitView> waitView;
  std::shared_ptr<TagCloudViewController> tagCloudViewController;

  static kes::Rect getHalfRect() { return {0, 0, 412, 352}; }

  void createHotTipsViewController();
  void clearTagCould();
  void showTagCloudView();
  void hideTagCloudView();

  void setSearchKeyWord(const std::string& text);
  void requestForData();
  void clearKWTableView();
  void refrashKWTableView();
  void showKeyWordView();
  void hideKeyWordView();
  void clearKeyWord();

  void searchMenuViewMoveRight() override;
  bool answersRemoveWaitView() const override { return true; }
  void removeWaitView() override;
  void createWaitView();
  static bool checkInternetAccess();

 private:
  void initKeyWordTable();
  void initWaitView();
};
