// An empty view shell kept for the menu rows; it only builds the view.
#pragma once

#include "Platform/UIKit/View.h"

class MenuButtonView : public kes::View {
 public:
  MenuButtonView();
  explicit MenuButtonView(const kes::Rect& frame);
};
