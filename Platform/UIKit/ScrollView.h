// A view whose content is larger than itself: the content offset is the
// origin of its bounds. The user drags the content; on release it glides
// to a stop (or, when paging, to the nearest page in the flick's direction,
// a page being the view's own width or height), bouncing back from the edges
// when bounces is on. All motion runs on timers of the main run loop, so it
// follows the loop's clock (virtual in tests).
//
// The scroll view takes every touch that lands on its content (nested
// scroll views keep theirs): a touch that moves more than kDragThreshold
// points scrolls; a touch that stays is handed to the content view under it
// after kContentTouchDelay seconds, or at once when the finger lifts first;
// a content touch that turns into a drag is cancelled. A tap that no content
// view takes goes to tappedContentAt() (the table view selects a row there).
//
// Main thread only. The delegate is not retained; it is locked for each call.
#pragma once

#include <deque>
#include <memory>

#include "Platform/Foundation/Timer.h"
#include "Platform/Graphics/EdgeInsets.h"
#include "Platform/UIKit/ScrollViewDelegate.h"
#include "Platform/UIKit/View.h"

namespace kes {

class ScrollView : public View {
 public:
  ScrollView();
  explicit ScrollView(const Rect& frame);
  ~ScrollView() override;

  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { scrollDelegate_ = std::move(delegate); }
  std::shared_ptr<ScrollViewDelegate> delegate() const { return scrollDelegate_.lock(); }

  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size);
  Point contentOffset() const { return bounds().origin; }
  // Stops any motion and moves at once (no clamping to the content).
  void setContentOffset(Point offset);
  // Animated: glides there in kScrollAnimationSeconds, then
  // scrollViewDidEndScrollingAnimation.
  void setContentOffset(Point offset, bool animated);
  EdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(const EdgeInsets& inset);

  bool isPagingEnabled() const { return paging_; }
  void setPagingEnabled(bool paging) { paging_ = paging; }
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void setShowsHorizontalScrollIndicator(bool shows);
  bool showsVerticalScrollIndicator() const { return showsVertical_; }
  void setShowsVerticalScrollIndicator(bool shows);

  bool isTracking() const { return touch_ != nullptr; }
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return motion_.kind == MotionKind::Deceleration || motion_.kind == MotionKind::Settle; }

  // The offsets the content may rest at, insets included.
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;

  // A mouse wheel turned over the view, in notches (positive: further into
  // the content, down or right). A paging view glides one page a notch along
  // the axis it scrolls on; any other view kWheelStep points a notch, the
  // vertical notches on its vertical axis, the horizontal ones on its
  // horizontal axis. The delegate hears it as a short drag that glides to
  // its stop. False, with nothing moved, when the view cannot go that way
  // (scrolling off, at the end already, a finger on it), so an outer scroll
  // view may take the notches.
  bool scrollByWheel(double notchesX, double notchesY);

  static constexpr double kDragThreshold = 10;
  static constexpr double kContentTouchDelay = 0.15;
  static constexpr double kScrollAnimationSeconds = 0.3;
  static constexpr double kSettleSeconds = 0.3;
  static constexpr double kStepSeconds = 1.0 / 60;
  static constexpr double kWheelStep = 60;
  static constexpr double kWheelSeconds = 0.15;

  void setBounds(const Rect& bounds) override;
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 protected:
  // After every change of the bounds (offset or size).
  virtual void contentOffsetDidChange() {}
  // A tap (in bounds coordinates) that no content view took.
  virtual void tappedContentAt(Point point) {}

 private:
  enum class MotionKind { None, Animation, Deceleration, Settle };
  struct Motion {
    MotionKind kind = MotionKind::None;
    Point from, to;
    Point velocity;   // points a second, of the offset
    double start = 0, duration = 0;
  };
  struct Sample {
    double time;
    Point point;
  };

  bool scrollsHorizontally() const;
  bool scrollsVertically() const;
  Point fingerPoint(const Touch& touch) const;
  Point clamped(Point offset) const;
  Point rubberBanded(Point offset) const;
  Point releaseVelocity() const;
  Point pageTarget(Point velocity) const;
  Point wheelTarget(double notchesX, double notchesY) const;
  void beginDragging();
  void endDragging(Point velocity);
  void startMotion(MotionKind kind, Point to, Point velocity, double duration);
  void stepMotion();
  void stopMotion();
  void finishMotion();
  void updateIndicators();
  void deliverToContent(void (View::*phase)(const TouchSet&, const Event&));
  void deliverContentBegan();
  template <typename Call>
  void tell(Call call);

  std::weak_ptr<ScrollViewDelegate> scrollDelegate_;
  Size contentSize_;
  EdgeInsets contentInset_;
  bool paging_ = false;
  bool bounces_ = true;
  bool scrollEnabled_ = true;
  bool showsHorizontal_ = true;
  bool showsVertical_ = true;

  // The touch being tracked and what it found.
  std::shared_ptr<Touch> touch_;
  std::shared_ptr<View> content_;
  bool contentBegan_ = false;
  bool contentBounced_ = false;
  bool forwarding_ = false;
  bool dragging_ = false;
  Point touchStart_;
  Point dragStartOffset_;
  Point dragStartFinger_;
  std::deque<Sample> samples_;
  std::shared_ptr<Timer> contentTimer_;

  Motion motion_;
  std::shared_ptr<Timer> motionTimer_;
  std::shared_ptr<View> horizontalIndicator_;
  std::shared_ptr<View> verticalIndicator_;
};

}  // namespace kes
