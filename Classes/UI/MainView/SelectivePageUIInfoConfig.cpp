/*
 * Returns the fixed geometry and background colour of the main screen; only the page width is
 * looked up, from UIInfoConfig.
 */
#include "Classes/UI/MainView/SelectivePageUIInfoConfig.h"

#include "Classes/Common/UIInfoConfig.h"

namespace {
constexpr double kChannelTableTop = 50;
constexpr double kPageHeight = 675;
}  // namespace

kes::Rect SelectivePageUIInfoConfig::getScrollViewtBound() {
  return {0, 0, UIInfoConfig::horizontalScreenRect().width(), kPageHeight};
}

kes::Rect SelectivePageUIInfoConfig::getScrollViewRect() {
  // A page's size moved down to 50, just under the 49-point title bar; it ends at 725, above the
  // page control at 732.
  const kes::Rect page = getScrollViewtBound();
  return {0, kChannelTableTop, page.width(), page.height()};
}

kes::Rect SelectivePageUIInfoConfig::getTitleViewRect() { return {0, 0, 1024, 49}; }

kes::Color SelectivePageUIInfoConfig::getBackgroundColor() { return {0.8, 0.8, 0.8, 1.0}; }

kes::Rect SelectivePageUIInfoConfig::getPageControlRect() { return {0, 732, 1024, 26}; }

kes::Point SelectivePageUIInfoConfig::getPageControlPoint() { return {1024, 18}; }
