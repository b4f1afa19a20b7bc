/*
 * Holds a page's cards and places them by the layout named in layoutType. Cards go in through
 * addItemView, then createPageView rebuilds the subviews from items and runs the matching layout.
 * An unknown layoutType leaves the cards attached with the frames they came with. Cards beyond a
 * layout's positions stay attached too, but are not moved.
 */
#include "Classes/UI/MainView/PageView.h"

#include <cmath>

#include "Classes/UI/MainView/Cards/BigItemView.h"
#include "Classes/UI/MainView/Cards/MiddleItemView.h"
#include "Classes/UI/MainView/SelectivePageUIInfoConfig.h"

namespace {
constexpr kes::Rect kOneBigSevenMid[] = {
    {20, 12, 320, 434},  {352, 12, 320, 211}, {684, 12, 320, 211},  {352, 235, 320, 211},
    {684, 235, 320, 211}, {20, 458, 320, 211}, {352, 458, 320, 211}, {684, 458, 320, 211},
};
constexpr kes::Rect kOneBigSevenMidEnt[] = {
    {20, 12, 320, 434},  {352, 13, 320, 210}, {684, 13, 320, 210},  {352, 236, 320, 210},
    {684, 236, 320, 210}, {20, 459, 320, 210}, {352, 459, 320, 210}, {684, 459, 320, 210},
};
}  // namespace

PageView::PageView(const kes::Rect& frame) : kes::View(frame) {}

// The position indexes the table directly, so it must be below kHighlightPositions.
kes::Rect PageView::oneBigSevenMidFrame(size_t position) { return kOneBigSevenMid[position]; }
kes::Rect PageView::oneBigSevenMidEntFrame(size_t position) { return kOneBigSevenMidEnt[position]; }

void PageView::addItemView(std::shared_ptr<kes::View> card) {
  // Null cards are dropped here because the layouts dereference each item without a check.
  if (card) items.push_back(std::move(card));
}

void PageView::clearSubViews() {
  // A copy is walked, since removeFromSuperview changes the live list of children.
  const auto children = subviews();
  for (const auto& child : children) child->removeFromSuperview();
}

void PageView::reAddAll() {
  for (const auto& card : items) addSubview(card);
}

void PageView::createPageView() {
  clearSubViews();
  reAddAll();
  if (layoutType == "OneBigSevenMidView") layoutOneBigSevenMid();
  else if (layoutType == "OneBigSevenMidEntView") layoutOneBigSevenMidEntView();
  else if (layoutType == "FifteenSmallView" || layoutType == "FifteenSmallEntertainmentView")
    layoutFifteenSmall(kSmallColumnStep);
}

void PageView::layoutOneBigSevenMid() {
  setBackgroundColor(SelectivePageUIInfoConfig::getBackgroundColor());
  for (size_t i = 0; i < items.size() && i < kHighlightPositions; ++i) {
    kes::View* card = items[i].get();
    const bool middle = dynamic_cast<MiddleItemView*>(card) != nullptr;
    const bool big = dynamic_cast<BigItemView*>(card) != nullptr;
    // Position 0 takes a big or a middle card, the later ones a middle card alone, so a big card
    // at position 3 keeps its own frame.
    if (middle || (big && i == 0)) card->setFrame(kOneBigSevenMid[i]);
  }
}

void PageView::layoutOneBigSevenMidEntView() {
  setBackgroundColor(SelectivePageUIInfoConfig::getBackgroundColor());
  for (size_t i = 0; i < items.size() && i < kHighlightPositions; ++i) items[i]->setFrame(kOneBigSevenMidEnt[i]);
}

void PageView::layoutFifteenSmall(int step) {
  if (items.empty()) return;
  setBackgroundColor(SelectivePageUIInfoConfig::getBackgroundColor());
  // The first card's height sets the step for all rows: 200 high gives 208. With a column step of
  // 198, card 7 then lands at x 21 + 2 * 198 = 417, y 12 + 208 = 220.
  const int rowStep = static_cast<int>(std::floor(items.front()->bounds().height() + 8));
  int x = 21, y = 12;
  for (size_t i = 0; i < items.size() && i < kListPositions; ++i) {
    if (i == 5 || i == 10) {
      y += rowStep;
      x = 21;
    }
    const kes::Rect bounds = items[i]->bounds();
    items[i]->setFrame({double(x), double(y), bounds.width(), bounds.height()});
    x += step;
  }
}
