// The base of buttons, sliders, switches, text fields and the page control:
// it turns touches into control events and sends them to its targets.
// A target is an owner (held weakly: an action whose owner is gone is
// skipped) and an action; actions run in the order they were added, on the
// main thread, synchronously inside the touch delivery. A disabled control
// takes no touches (they fall through to the views behind it).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/UIKit/View.h"

namespace kes {

enum ControlEvents : unsigned {
  ControlEventTouchDown = 1u << 0,
  ControlEventTouchDownRepeat = 1u << 1,
  ControlEventTouchDragInside = 1u << 2,
  ControlEventTouchDragOutside = 1u << 3,
  ControlEventTouchDragEnter = 1u << 4,
  ControlEventTouchDragExit = 1u << 5,
  ControlEventTouchUpInside = 1u << 6,
  ControlEventTouchUpOutside = 1u << 7,
  ControlEventTouchCancel = 1u << 8,
  ControlEventValueChanged = 1u << 12,   // 4096
  ControlEventEditingDidBegin = 1u << 16,
  ControlEventEditingChanged = 1u << 17,
  ControlEventEditingDidEnd = 1u << 18,
  ControlEventEditingDidEndOnExit = 1u << 19,
  ControlEventAllTouchEvents = 0x00000FFFu,
  ControlEventAllEditingEvents = 0x000F0000u,
  ControlEventAllEvents = 0xFFFFFFFFu,
};

enum ControlState : unsigned {
  ControlStateNormal = 0,
  ControlStateHighlighted = 1u << 0,
  ControlStateDisabled = 1u << 1,
  ControlStateSelected = 1u << 2,
};

enum class ControlContentHorizontalAlignment { Center = 0, Left = 1, Right = 2, Fill = 3 };
enum class ControlContentVerticalAlignment { Center = 0, Top = 1, Bottom = 2, Fill = 3 };

class Control : public View {
 public:
  using Action = std::function<void(Control& sender)>;

  Control();
  explicit Control(const Rect& frame);

  // owner: the object the action belongs to; the action is skipped once the
  // owner is gone. The form without an owner always runs.
  void addTarget(std::weak_ptr<void> owner, unsigned events, Action action);
  void addTarget(unsigned events, Action action);
  // Removes the owner's actions for those events (nullptr: every owner's).
  void removeTarget(const void* owner, unsigned events);
  unsigned allControlEvents() const;
  // Sends every action registered for any of the events.
  virtual void sendActionsForControlEvents(unsigned events);

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  unsigned state() const;
  bool isTracking() const { return tracking_; }
  bool isTouchInside() const { return touchInside_; }

  ControlContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
  void setContentHorizontalAlignment(ControlContentHorizontalAlignment a) { hAlign_ = a; setNeedsLayout(); }
  ControlContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
  void setContentVerticalAlignment(ControlContentVerticalAlignment a) { vAlign_ = a; setNeedsLayout(); }

  // Tracking hooks; return false from begin/continue to stop tracking.
  virtual bool beginTrackingWithTouch(const Touch& touch, const Event& event) { return true; }
  virtual bool continueTrackingWithTouch(const Touch& touch, const Event& event) { return true; }
  virtual void endTrackingWithTouch(const Touch& touch, const Event& event) {}
  virtual void cancelTrackingWithEvent(const Event* event) {}

  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 private:
  struct Target {
    std::weak_ptr<void> owner;
    bool hasOwner;
    unsigned events;
    Action action;
  };
  std::vector<Target> targets_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
  ControlContentHorizontalAlignment hAlign_ = ControlContentHorizontalAlignment::Center;
  ControlContentVerticalAlignment vAlign_ = ControlContentVerticalAlignment::Center;
};

}  // namespace kes
