// What a countdown tells its owner (the player view): it began, the elapsed
// time changed on a tick, or it stopped (reason 0 ran out, 1 stopped from
// outside) after the seconds used.
#pragma once

class CountDownView;

enum CountDownStopReason : int { CountDownRanOut = 0, CountDownStoppedOutside = 1 };

class CountDownViewDelegate {
 public:
  virtual ~CountDownViewDelegate() = default;
  virtual void didCountDownBegin(CountDownView& view) {}
  virtual void didCountDownStoped(CountDownView& view, int reason, double useTime) {}
  virtual void didCountDownTimeChanged(CountDownView& view, double elapsed) {}
};
