// Told by a touchable keyword box that a touch on it began, so the owner
// can mark the box's border. Main thread.
#pragma once

class KesTouchAbleLabel;

class KesTouchLabelBorderColorDelegate {
 public:
  virtual ~KesTouchLabelBorderColorDelegate() = default;
  virtual void changeBorderColor(KesTouchAbleLabel& label) = 0;
};
