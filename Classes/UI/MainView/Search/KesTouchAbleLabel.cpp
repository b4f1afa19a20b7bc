/*
 * Turns touches on the box into colour changes and delegate calls, with the box itself as
 * argument; once a weakly held delegate is gone, only the colour changes.
 */
#include "Classes/UI/MainView/Search/KesTouchAbleLabel.h"

#include "Classes/UI/MainView/Search/KesLabelTouchDelegate.h"
#include "Classes/UI/MainView/Search/KesTouchLabelBorderColorDelegate.h"

KesTouchAbleLabel::KesTouchAbleLabel(const kes::Rect& frame) : kes::CyclingLabel(frame) {
  setExclusiveTouch(true);
  setBackgroundColor(kes::Color::grayColor());
  setUserInteractionEnabled(true);
  // Zero means no line limit, so a long keyword wraps.
  setNumberOfLines(0);
}

void KesTouchAbleLabel::touchesBegan(const kes::TouchSet&, const kes::Event&) {
  setBackgroundColor(touchedColor());
  if (auto border = borderColorDelegate.lock()) border->changeBorderColor(*this);
}

void KesTouchAbleLabel::touchesEnded(const kes::TouchSet&, const kes::Event&) {
  setTextColor(kes::Color::lightGrayColor());
  if (auto touch = delegate.lock()) touch->KesLabelTouch(*this, tag());
}
