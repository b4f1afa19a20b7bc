/*
 * Maps between the landscape screen and the portrait window, routes touches to gesture recognizers
 * and views, and draws the view tree. A touch is hit tested once, in touchDown(); after that
 * touches_ and gestures_ hold it and its recognizers under one id until it ends or is cancelled.
 * Each phase goes to the recognizers first and reaches the view only if none of them has taken the
 * touch. The root controller gets appearance calls from here only once the window has been made
 * visible.
 */
#include "Platform/UIKit/Window.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/GestureRecognizer.h"
#include "Platform/UIKit/Event.h"
#include "Platform/UIKit/ViewController.h"

namespace kes {

namespace {
constexpr double kDoubleTapSeconds = 0.35;
constexpr double kDoubleTapDistance = 20;

// A quarter turn without the rounding dust of sin/cos.
AffineTransform quarterTurn(bool clockwise) {
  // With y pointing down, the clockwise turn takes (1, 0) to (0, 1) and (0, 1) to (-1, 0).
  return clockwise ? AffineTransform(0, 1, -1, 0, 0, 0) : AffineTransform(0, -1, 1, 0, 0, 0);
}
}  // namespace

Window::Window(const Rect& frame) : View(frame) { setHidden(true); }

Window::~Window() {
  // Another window may have become key since, and its pointer must stay.
  if (key_ == this) key_ = nullptr;
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (root_ == controller) return;
  if (root_) {
    if (visible_) root_->beginAppearance(false, false);
    // isViewLoaded() is asked first because view() would load a view merely to remove it.
    if (root_->isViewLoaded() && root_->view()->superview() == this) root_->view()->removeFromSuperview();
    if (visible_) root_->endAppearance(false, false);
  }
  root_ = std::move(controller);
  if (!root_) return;
  // The view is loaded and in the tree before viewWillAppear() is called.
  installRootView();
  if (visible_) {
    root_->beginAppearance(true, false);
    root_->endAppearance(true, false);
  }
}

void Window::installRootView() {
  // A controller that accepts both sides gets LandscapeRight; one that accepts neither is laid out
  // upright in the window's own bounds.
  if (root_->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeRight))
    orientation_ = InterfaceOrientation::LandscapeRight;
  else if (root_->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft))
    orientation_ = InterfaceOrientation::LandscapeLeft;
  else
    orientation_ = InterfaceOrientation::Portrait;

  auto& v = root_->view();
  const Rect b = bounds();
  // A view installed before may still carry a turn, which must be gone before the upright branch
  // sets a frame.
  v->setTransform(AffineTransform());
  if (isLandscape(orientation_)) {
    v->setTransform(quarterTurn(orientation_ == InterfaceOrientation::LandscapeRight));
    // Width and height change places: in a 768 x 1024 window the view gets bounds of 1024 x 768,
    // and turned about the window's centre it covers the window exactly.
    v->setBounds(Rect(0, 0, b.height(), b.width()));
    v->setCenter(b.center());
  } else {
    v->setFrame(b);
  }
  addSubview(v);
}

void Window::makeKeyWindow() { key_ = this; }

void Window::makeKeyAndVisible() {
  makeKeyWindow();
  setHidden(false);
  // A repeated call still makes the window key and unhides it, but the root controller is not told
  // again that it appears.
  if (visible_) return;
  visible_ = true;
  if (root_) {
    root_->beginAppearance(true, false);
    root_->endAppearance(true, false);
  }
}

Size Window::screenSize() const {
  const Rect b = bounds();
  return isLandscape(orientation_) ? Size(b.height(), b.width()) : b.size;
}

AffineTransform Window::screenToWindowTransform() const {
  if (!isLandscape(orientation_)) return {};
  const Size s = screenSize();
  const Rect b = bounds();
  const AffineTransform turn = quarterTurn(orientation_ == InterfaceOrientation::LandscapeRight);
  // Moves the screen's centre to the origin, turns, then moves to the window's centre. For
  // LandscapeRight in a 768 x 1024 window, screen point (0, 0) becomes (-512, -384), turns to
  // (384, -512) and lands on (768, 0), the top right corner.
  return AffineTransform::concat(
      AffineTransform::concat(AffineTransform::makeTranslation(-s.width * 0.5, -s.height * 0.5), turn),
      AffineTransform::makeTranslation(b.midX(), b.midY()));
}

Point Window::windowPointFromScreen(Point screenPoint) const { return screenToWindowTransform().apply(screenPoint); }

// --- Touches ---

bool Window::blockedByExclusiveTouch(const std::shared_ptr<View>& hit) const {
  if (touches_.empty()) return false;
  // While any touch is down, an exclusive view refuses a new one, even a second finger on itself;
  // the loop below covers the reverse, a touch already held by an exclusive view shutting out all
  // others.
  if (hit->isExclusiveTouch()) return true;
  for (const auto& [id, touch] : touches_)
    if (touch->view() && touch->view()->isExclusiveTouch()) return true;
  return false;
}

int Window::touchDown(Point screenPoint) {
  // Pending layout is done first, so the hit test works on current frames.
  layoutIfNeeded();
  const Point p = windowPointFromScreen(screenPoint);
  auto hit = hitTest(convertPointFromView(p, nullptr), nullptr);
  if (!hit || blockedByExclusiveTouch(hit)) return -1;
  const double now = RunLoop::main().now();
  // Each tap is measured from the one before it, not from the first: touches at 0, 0.3 and 0.6
  // seconds on one spot count 1, 2 and 3, while a gap of 0.4 starts again at 1. Refused touches
  // have returned above and leave the count alone.
  const bool repeat = now - lastTapTime_ <= kDoubleTapSeconds &&
                      std::hypot(p.x - lastTapPoint_.x, p.y - lastTapPoint_.y) <= kDoubleTapDistance;
  const int taps = repeat ? lastTapCount_ + 1 : 1;
  lastTapTime_ = now;
  lastTapPoint_ = p;
  lastTapCount_ = taps;
  const int id = nextTouchId_++;
  auto touch = std::make_shared<Touch>(id, hit, this, p, now, taps);
  // Both maps are filled before the delivery, which reads the event's touches from one and the
  // recognizers from the other.
  touches_[id] = touch;
  gestures_[id].recognizers = recognizersFor(hit);
  deliver(touch, TouchPhase::Began);
  return id;
}

void Window::touchMove(int touchId, Point screenPoint) {
  auto it = touches_.find(touchId);
  // Unknown ids are ignored, so a host may pass on the -1 of a refused touchDown().
  if (it == touches_.end()) return;
  auto touch = it->second;
  touch->update(TouchPhase::Moved, windowPointFromScreen(screenPoint), RunLoop::main().now());
  deliver(touch, TouchPhase::Moved);
}

void Window::touchUp(int touchId, Point screenPoint) {
  auto it = touches_.find(touchId);
  if (it == touches_.end()) return;
  auto touch = it->second;
  touch->update(TouchPhase::Ended, windowPointFromScreen(screenPoint), RunLoop::main().now());
  deliver(touch, TouchPhase::Ended);
  // Erased by id, not through the iterator: a handler may have cancelled the touch during the
  // delivery, and then this and endGestures() find nothing to do. Erasing comes after the delivery
  // so that the event still lists the ending touch.
  touches_.erase(touchId);
  endGestures(touchId);
}

void Window::touchCancel(int touchId) {
  auto it = touches_.find(touchId);
  if (it == touches_.end()) return;
  auto touch = it->second;
  // A cancel brings no new point, so the last known location is kept.
  touch->update(TouchPhase::Cancelled, touch->windowLocation(), RunLoop::main().now());
  deliver(touch, TouchPhase::Cancelled);
  touches_.erase(touchId);
  endGestures(touchId);
}

void Window::cancelAllTouches() {
  // The ids are copied because touchCancel() erases from touches_ while this runs.
  std::vector<int> ids;
  for (const auto& [id, t] : touches_) ids.push_back(id);
  for (int id : ids) touchCancel(id);
}

void Window::deliver(const std::shared_ptr<Touch>& touch, TouchPhase phase) {
  TouchSet all;
  for (const auto& [id, t] : touches_) all.push_back(t);
  Event event(EventType::Touches, touch->timestamp(), all);
  const TouchSet mine{touch};
  auto view = touch->view();   // kept alive for the delivery
  if (!view) return;
  if (!feedRecognizers(touch, phase, event)) return;
  switch (phase) {
    case TouchPhase::Began: view->touchesBegan(mine, event); break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: view->touchesMoved(mine, event); break;
    case TouchPhase::Ended: view->touchesEnded(mine, event); break;
    case TouchPhase::Cancelled: view->touchesCancelled(mine, event); break;
  }
}

// --- Gesture recognizers ---

// Those of the hit view and its superviews, nearest first; a touch that
// begins in a control is left to the control by its superviews' recognizers.
std::vector<std::shared_ptr<GestureRecognizer>> Window::recognizersFor(const std::shared_ptr<View>& hit) {
  std::vector<std::shared_ptr<GestureRecognizer>> found;
  // Only the hit view itself is tested; when it is a control, its own recognizers are still
  // gathered.
  const bool inControl = dynamic_cast<const Control*>(hit.get()) != nullptr;
  for (View* v = hit.get(); v; v = v->superview()) {
    if (inControl && v != hit.get()) continue;
    for (const auto& recognizer : v->gestureRecognizers())
      if (recognizer->isEnabled()) found.push_back(recognizer);
  }
  return found;
}

bool Window::feedRecognizers(const std::shared_ptr<Touch>& touch, TouchPhase phase, const Event& event) {
  auto it = gestures_.find(touch->identifier());
  if (it == gestures_.end() || it->second.recognizers.empty()) return true;
  const auto recognizers = it->second.recognizers;   // an action may change the tree
  for (const auto& recognizer : recognizers) {
    switch (phase) {
      case TouchPhase::Began: recognizer->touchBegan(touch); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: recognizer->touchMoved(touch); break;
      case TouchPhase::Ended: recognizer->touchEnded(touch); break;
      case TouchPhase::Cancelled: recognizer->touchCancelled(touch); break;
    }
  }
  // Looked up again because an action may have cancelled the touch, which removes the entry and
  // leaves the old iterator invalid.
  it = gestures_.find(touch->identifier());
  if (it == gestures_.end()) return true;
  const bool taken = std::any_of(recognizers.begin(), recognizers.end(), [](const auto& r) {
    return r->cancelsTouchesInView() &&
           (r->hasRecognized() || r->state() == GestureRecognizerState::Cancelled);
  });
  if (!taken) return true;
  // The view is sent touchesCancelled once, marked by viewCancelled, and gets no further phases
  // while a recognizer holds the touch. During Began it has not been told of the touch yet, so no
  // cancel goes out then.
  if (!it->second.viewCancelled && phase != TouchPhase::Began) {
    it->second.viewCancelled = true;
    if (auto view = touch->view()) view->touchesCancelled({touch}, event);
  }
  return false;
}

void Window::endGestures(int touchId) {
  auto it = gestures_.find(touchId);
  if (it == gestures_.end()) return;
  // Taken out and erased before the resets, so a reset that calls back into the window no longer
  // finds this entry.
  const auto recognizers = std::move(it->second.recognizers);
  gestures_.erase(it);
  for (const auto& recognizer : recognizers) recognizer->reset();
}

// --- Drawing ---

void Window::renderScreen(Canvas& canvas) {
  layoutIfNeeded();
  canvas.setAnimating(Animator::hasRunningAnimations());
  // Cleared before the hidden check, so a hidden window gives a black picture rather than old
  // pixels.
  canvas.clear(Color::blackColor());
  if (isHidden()) return;
  canvas.save();
  // Views draw in window coordinates, so the inverse brings them onto the landscape picture and
  // undoes the root view's turn.
  canvas.concat(screenToWindowTransform().inverted());
  const double a = presentationAlpha();
  // The layer fades the window as one picture; overlapping views would otherwise show through each
  // other.
  if (a < 1) canvas.beginTransparencyLayer();
  renderInCanvas(canvas);
  if (a < 1) canvas.endTransparencyLayer(a);
  canvas.restore();
}

Image Window::renderScreen() {
  const Size s = screenSize();
  Image image = Image::blank(static_cast<int>(s.width), static_cast<int>(s.height));
  {
    Canvas canvas(image);
    renderScreen(canvas);
  }
  return image;
}

Responder* Window::nextResponder() const { return Application::sharedApplication(); }

}  // namespace kes
