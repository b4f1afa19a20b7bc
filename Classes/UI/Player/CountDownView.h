// The advert countdown in the player's top-right corner: " %02d " of the
// whole seconds left, ticking on a repeating timer of the main run loop.
// It can pause and resume (the time paused does not count), and tells its
// delegate when it begins, on each tick and when it stops. Its look comes
// from the layout resource "CountDownView.json".
//
// Main thread only. The delegate is not retained. Taking the view off the
// screen invalidates its timer but leaves it running, so a later stop()
// still reports.
#pragma once

#include <memory>

#include "Classes/UI/Player/CountDownViewDelegate.h"
#include "Platform/Foundation/Timer.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

class CountDownView : public kes::View {
 public:
  static std::shared_ptr<CountDownView> loadViewFromNib();
  static kes::Size countDownViewSize() { return {114, 28}; }

  ~CountDownView() override;

  // NO when either value is not above 0 or the countdown already runs.
  bool startWtihDuration(double duration, double interval);
  void pause();
  void resume();
  void stop();

  double duration() const { return duration_; }
  double interval() const { return interval_; }
  bool runing() const { return runing_; }
  bool paused() const { return paused_; }
  double currentTime() const { return currentTime_; }
  const std::shared_ptr<kes::Label>& timeLabel() const { return timeLabel_; }

  std::weak_ptr<CountDownViewDelegate> delegate;

  void willMoveToSuperview(kes::View* newSuperview) override;

 private:
  CountDownView();
  void reset();
  double elapsed();
  void tick();
  void updateText();
  void startTimer();
  void stopTimer();

  std::shared_ptr<kes::Timer> timer_;
  double currentTime_ = 0;
  double interval_ = 0;
  double duration_ = 0;
  double beforeUseTime_ = 0;
  double beginTime_ = 0;
  bool runing_ = false;
  bool paused_ = false;
  std::shared_ptr<kes::Label> timeLabel_;
};
