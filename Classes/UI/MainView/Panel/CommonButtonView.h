// The column of rows of the saved-filter panel: one CommonMenuButton per
// text, tagged with its index. The panel is held weakly (it owns the column).
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/View.h"

class CommonMenuButton;
class CommonView;

class CommonButtonView : public kes::View {
 public:
  CommonButtonView();

  std::weak_ptr<CommonView> commonView;
  std::vector<std::string> commonFilterStrArray;
  std::vector<std::shared_ptr<CommonMenuButton>> commonMenuButtonArray;

  void createButtons();

 private:
  void createButtonArray();
  void createCommonMenuButton(size_t index);
  void resetSelfFrameWithButtonArrayHeight();
};
