// The big card at the left of a highlights page: a 312 x 348 picture over
// the title and two info lines. The page gives it its 320 x 434 frame.
#pragma once

#include "Classes/UI/MainView/Cards/HighlightItemView.h"

class BigItemView : public HighlightItemView {
 public:
  BigItemView();

 protected:
  const char* getLayoutName() const override { return "BigItemView"; }
  const char* getPlaceholderName() const override { return "placeholder-selective-big.png"; }
  kes::Rect getPicRect() const override { return {4, 4, 312, 348}; }
  kes::Rect getNameRect() const override { return {10, 357, 300, 25}; }
  kes::Rect getTinfRect() const override { return {10, 383, 300, 20}; }
  kes::Rect getVinfRect() const override { return {10, 403, 300, 20}; }
};
