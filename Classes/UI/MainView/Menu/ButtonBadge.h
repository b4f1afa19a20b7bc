// A red number badge that follows a row's label: placed just right of the
// label's text, 5 points below the top of its host view; invisible for 0.
// The host view owns the badge view; the row is held weakly. Main thread only.
#pragma once

#include <memory>

#include "Platform/UIKit/BadgeView.h"
#include "Platform/UIKit/Label.h"

class ButtonBadge {
 public:
  // offset: not used. host: the view that receives the badge; label: the
  // label of the row the badge follows.
  ButtonBadge(kes::Size offset, kes::View& host, const std::shared_ptr<kes::Label>& label);

  std::weak_ptr<kes::Label> btnAttached;
  std::shared_ptr<kes::BadgeView> badge;

  void setNumberBadge(int number);
  void setBadgePos(int number);
};
