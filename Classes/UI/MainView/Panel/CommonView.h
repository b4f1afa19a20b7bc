// The saved-filter panel: one row per saved filter combination of the
// current channel, newest first, read from the menu manager at each
// slide-in. A chosen row closes the panel and has the menu manager apply
// that combination (which also moves it to the top of the saved list).
// Make it with std::make_shared, then init(). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/MainView/Panel/FilterBaseView.h"
#include "Platform/UIKit/ScrollView.h"

class CommonButtonView;

class CommonView : public FilterBaseView {
 public:
  std::shared_ptr<CommonButtonView> commonButtonView;
  std::shared_ptr<kes::ScrollView> scrollView;

  void initItem() override;
  void createSubViews() override;
  void viewMoveRight() override;

  void createScrollView();
  void createCommonButtonView();
  std::vector<std::string> getCommonButtonTextArray() const;
  // Sent by a row with its index.
  void commonButtonViewButtonPressed(int index);
  void sendCommonFilterUrl(int index);

  static kes::Rect getScrollViewRect() { return {0, 0, 273, 722}; }
};
