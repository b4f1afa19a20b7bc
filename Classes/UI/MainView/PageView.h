// One page of the channel table: its cards in the order they were added and
// the layout that places them ("OneBigSevenMidView", "OneBigSevenMidEntView",
// "FifteenSmallView", "FifteenSmallEntertainmentView"). A page is built
// afresh each time its row is shown and owns its cards. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/View.h"

class PageView : public kes::View {
 public:
  explicit PageView(const kes::Rect& frame);

  std::string pageTitle;
  std::string layoutType;
  std::vector<std::shared_ptr<kes::View>> items;

  void addItemView(std::shared_ptr<kes::View> card);
  void clearSubViews();
  void reAddAll();
  void createPageView();
  void layoutOneBigSevenMid();
  void layoutOneBigSevenMidEntView();
  void layoutFifteenSmall(int step);

  static constexpr int kSmallColumnStep = 198;
  static constexpr size_t kHighlightPositions = 8;
  static constexpr size_t kListPositions = 15;
  static kes::Rect oneBigSevenMidFrame(size_t position);
  static kes::Rect oneBigSevenMidEntFrame(size_t position);
};
