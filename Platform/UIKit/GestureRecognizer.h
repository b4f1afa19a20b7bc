// A gesture recognizer watches the touches that begin in its view (or in the
// view's subviews) before the views get them, and calls its actions as the
// gesture is recognized. The window feeds it; while it has recognized its
// gesture (and cancelsTouchesInView is on) the touched view gets one
// touchesCancelled and no further phases. A recognizer on a superview leaves
// alone touches that begin in a control, so buttons keep working.
// Main thread only. The view owns its recognizers; a recognizer's view
// pointer is cleared when it is removed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Graphics/Point.h"

namespace kes {

class Touch;
class View;

enum class GestureRecognizerState { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  using Action = std::function<void(GestureRecognizer&)>;

  explicit GestureRecognizer(Action action = {});
  virtual ~GestureRecognizer() = default;

  void addTarget(Action action) { actions_.push_back(std::move(action)); }
  GestureRecognizerState state() const { return state_; }
  View* view() const { return view_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool cancelsTouchesInView() const { return cancelsTouches_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouches_ = cancels; }
  // Where the touch it follows is now; nullptr stands for the window.
  Point locationInView(const View* view) const;
  // Began, Changed or Ended: the gesture is the recognizer's.
  bool hasRecognized() const;

  // --- From the window, for the touch the recognizer follows ---
  void touchBegan(const std::shared_ptr<Touch>& touch);
  void touchMoved(const std::shared_ptr<Touch>& touch);
  void touchEnded(const std::shared_ptr<Touch>& touch);
  void touchCancelled(const std::shared_ptr<Touch>& touch);
  // Back to Possible once the touch is over.
  void reset();

 protected:
  virtual void began(const Touch& touch) {}
  virtual void moved(const Touch& touch) {}
  virtual void ended(const Touch& touch) {}
  virtual void cancelled(const Touch& touch);
  virtual void didReset() {}
  // Moves to the state and calls the actions for Began, Changed, Ended and
  // Cancelled.
  void setState(GestureRecognizerState state);
  // Window distance of the touch from where it began.
  double movedDistance() const;

 private:
  friend class View;
  void follow(const std::shared_ptr<Touch>& touch);

  std::vector<Action> actions_;
  GestureRecognizerState state_ = GestureRecognizerState::Possible;
  View* view_ = nullptr;
  bool enabled_ = true;
  bool cancelsTouches_ = true;
  std::shared_ptr<Touch> touch_;
  Point start_;
};

}  // namespace kes
