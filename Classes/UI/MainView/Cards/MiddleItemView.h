// The middle card of a highlights page: a 312 x 125 picture over the title
// and two info lines. The page gives it its 320 x 211 frame.
#pragma once

#include "Classes/UI/MainView/Cards/HighlightItemView.h"

class MiddleItemView : public HighlightItemView {
 protected:
  const char* getLayoutName() const override { return "MiddleItemView"; }
  const char* getPlaceholderName() const override { return "placeholder-selective-middel.png"; }
  kes::Rect getPicRect() const override { return {4, 4, 312, 125}; }
  kes::Rect getNameRect() const override { return {12, 136, 300, 20}; }
  kes::Rect getTinfRect() const override { return {12, 159, 300, 20}; }
  kes::Rect getVinfRect() const override { return {12, 179, 300, 20}; }
};
