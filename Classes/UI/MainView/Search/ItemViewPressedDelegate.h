// What a search result card tells the results page when it is tapped: the
// snapshot of the card, then the card itself. Main thread.
#pragma once

#include "Platform/Graphics/Image.h"

class SearchResultItemView;

class ItemViewPressedDelegate {
 public:
  virtual ~ItemViewPressedDelegate() = default;
  virtual void itemSRpressed(SearchResultItemView& card) = 0;
  virtual void recordAniItemImage(const kes::Image& image) = 0;
};
