// Told by a play-history card that the user wants to continue its play.
#pragma once

class PlayHistoryCellButtonEventDelegate {
 public:
  virtual ~PlayHistoryCellButtonEventDelegate() = default;
  virtual void onContinuePlayButtonPressed(int tag) {}
};
