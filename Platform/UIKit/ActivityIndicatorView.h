// The spinning wait wheel: twelve spokes, white (large or small) or grey.
// While it spins a main-loop timer turns it a step at a time (so the hosts
// redraw); stopped, it hides itself unless told otherwise. Takes no touches.
// Main thread only; the view owns its timer.
#pragma once

#include <memory>

#include "Platform/Foundation/Timer.h"
#include "Platform/UIKit/View.h"

namespace kes {

enum class ActivityIndicatorViewStyle { WhiteLarge = 0, White = 1, Gray = 2 };

class ActivityIndicatorView : public View {
 public:
  // A view of the style's size (37 points large, 20 otherwise) at (0, 0), stopped and hidden.
  explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
  ~ActivityIndicatorView() override;

  ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
  void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

  static constexpr double kStepSeconds = 1.0 / 12;   // one spoke per step, a turn a second
  int phase() const { return phase_; }

  Size sizeThatFits(Size size) const override;
  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  Color spokeColor() const;

  ActivityIndicatorViewStyle style_;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
  int phase_ = 0;
  std::shared_ptr<Timer> timer_;
};

}  // namespace kes
