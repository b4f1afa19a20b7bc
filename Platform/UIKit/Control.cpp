/*
 * Turns the phases of a touch into control events and runs the stored actions whose event mask
 * meets them. The touch methods update the inside, tracking and highlight flags first and send
 * events last, so an action sees the state as the touch has left it. Changes of the enabled,
 * selected and highlighted flags ask for a redraw and a layout, and state() folds those three into
 * the bit mask by which a subclass picks its look.
 */
#include "Platform/UIKit/Control.h"

#include "Platform/UIKit/Event.h"
#include "Platform/UIKit/Touch.h"

namespace kes {

namespace {
// An expired pointer still has its control block and so orders differently from one that was never
// set; expired() would report both alike.
bool isEmpty(const std::weak_ptr<void>& w) {
  const std::weak_ptr<void> none;
  return !w.owner_before(none) && !none.owner_before(w);
}
}  // namespace

Control::Control() = default;
Control::Control(const Rect& frame) : View(frame) {}

void Control::addTarget(std::weak_ptr<void> owner, unsigned events, Action action) {
  if (!action) return;
  // Worked out before the move below empties owner. An owner already gone at this point still
  // counts as one, so its action is skipped instead of running unconditionally.
  const bool hasOwner = !isEmpty(owner);
  targets_.push_back({std::move(owner), hasOwner, events, std::move(action)});
}

void Control::addTarget(unsigned events, Action action) { addTarget(std::weak_ptr<void>(), events, std::move(action)); }

// A non-null owner is compared by address and never matches entries without an owner or with a
// dead one; nullptr matches every entry.
void Control::removeTarget(const void* owner, unsigned events) {
  for (auto it = targets_.begin(); it != targets_.end();) {
    const auto locked = it->owner.lock();
    const bool mine = owner == nullptr || (it->hasOwner && locked.get() == owner);
    // Only the given bits go: an entry for 1 | 64 keeps 1 when 64 is removed, and is erased once
    // no bit is left.
    if (mine) it->events &= ~events;
    if (it->events == 0) it = targets_.erase(it);
    else ++it;
  }
}

unsigned Control::allControlEvents() const {
  unsigned all = 0;
  for (const auto& t : targets_) all |= t.events;
  return all;
}

void Control::sendActionsForControlEvents(unsigned events) {
  auto keep = weak_from_this().lock();   // an action may remove this control
  // Actions may add or remove targets, which would invalidate an iterator into targets_. An action
  // removed during the loop still runs this time.
  const auto targets = targets_;
  for (const auto& t : targets) {
    if ((t.events & events) == 0) continue;
    std::shared_ptr<void> owner;
    if (t.hasOwner) {
      // The lock keeps the owner alive until its action returns.
      owner = t.owner.lock();
      if (!owner) continue;
    }
    t.action(*this);
  }
}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  setNeedsDisplay();
  setNeedsLayout();
}
void Control::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  setNeedsDisplay();
  setNeedsLayout();
}
void Control::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
  setNeedsLayout();
}

// The bits combine, so highlighted and selected together give 1 | 4 = 5.
unsigned Control::state() const {
  unsigned s = ControlStateNormal;
  if (highlighted_) s |= ControlStateHighlighted;
  if (!enabled_) s |= ControlStateDisabled;
  if (selected_) s |= ControlStateSelected;
  return s;
}

std::shared_ptr<View> Control::hitTest(Point point, const Event* event) {
  if (!enabled_) return nullptr;
  return View::hitTest(point, event);
}

void Control::touchesBegan(const TouchSet& touches, const Event& event) {
  if (touches.empty()) return;
  const Touch& touch = *touches.front();
  touchInside_ = true;
  tracking_ = beginTrackingWithTouch(touch, event);
  setHighlighted(true);
  // Both bits go out in one call, so an action registered for both runs once on a double tap.
  sendActionsForControlEvents(touch.tapCount() > 1 ? (ControlEventTouchDown | ControlEventTouchDownRepeat)
                                                   : ControlEventTouchDown);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event) {
  if (touches.empty()) return;
  const Touch& touch = *touches.front();
  const bool inside = pointInside(touch.locationInView(this), &event);
  // Read before it is overwritten: the enter and exit events are sent only when the finger crosses
  // the edge.
  const bool wasInside = touchInside_;
  touchInside_ = inside;
  setHighlighted(inside);
  if (tracking_) tracking_ = continueTrackingWithTouch(touch, event);
  unsigned events = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
  if (inside != wasInside) events |= inside ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
  sendActionsForControlEvents(events);
}

void Control::touchesEnded(const TouchSet& touches, const Event& event) {
  if (touches.empty()) return;
  const Touch& touch = *touches.front();
  const bool inside = pointInside(touch.locationInView(this), &event);
  touchInside_ = inside;
  setHighlighted(false);
  if (tracking_) endTrackingWithTouch(touch, event);
  tracking_ = false;
  sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

// Reads no touch, so unlike the other phases it also works with an empty set.
void Control::touchesCancelled(const TouchSet& touches, const Event& event) {
  setHighlighted(false);
  if (tracking_) cancelTrackingWithEvent(&event);
  tracking_ = false;
  touchInside_ = false;
  sendActionsForControlEvents(ControlEventTouchCancel);
}

}  // namespace kes
