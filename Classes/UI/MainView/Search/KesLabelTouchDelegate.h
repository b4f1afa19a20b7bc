// Told by a touchable keyword box that a touch on it ended. Main thread.
#pragma once

class KesTouchAbleLabel;

class KesLabelTouchDelegate {
 public:
  virtual ~KesLabelTouchDelegate() = default;
  virtual void KesLabelTouch(KesTouchAbleLabel& label, int touchesWtihTag) = 0;
};
