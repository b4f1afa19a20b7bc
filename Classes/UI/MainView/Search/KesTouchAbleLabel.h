// A keyword box of the hot-keyword cloud: a cycling label that takes
// touches. A touch that begins greys the box and tells the border delegate;
// one that ends lightens the text and tells the touch delegate. A cancelled
// touch is not handled. Both delegates are held weakly. Main thread only.
#pragma once

#include <memory>

#include "Platform/UIKit/CyclingLabel.h"

class KesLabelTouchDelegate;
class KesTouchLabelBorderColorDelegate;

class KesTouchAbleLabel : public kes::CyclingLabel {
 public:
  explicit KesTouchAbleLabel(const kes::Rect& frame);

  std::weak_ptr<KesLabelTouchDelegate> delegate;
  std::weak_ptr<KesTouchLabelBorderColorDelegate> borderColorDelegate;

  static kes::Color touchedColor() { return kes::Color::colorWithWhite(0.8, 0.45); }

  void touchesBegan(const kes::TouchSet& touches, const kes::Event& event) override;
  void touchesEnded(const kes::TouchSet& touches, const kes::Event& event) override;
  void touchesCancelled(const kes::TouchSet&, const kes::Event&) override {}
};
