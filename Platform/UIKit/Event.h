// What a touch delivery carries besides the touches: its time and every
// touch currently on the screen. Made by the window for each delivery; main
// thread only.
#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/Responder.h"

namespace kes {

class View;

enum class EventType { Touches = 0, Motion = 1, RemoteControl = 2 };

class Event {
 public:
  Event(EventType type, double timestamp, TouchSet allTouches)
      : type_(type), timestamp_(timestamp), all_(std::move(allTouches)) {}

  EventType type() const { return type_; }
  double timestamp() const { return timestamp_; }
  const TouchSet& allTouches() const { return all_; }
  TouchSet touchesForView(const View* view) const;

 private:
  EventType type_;
  double timestamp_;
  TouchSet all_;
};

}  // namespace kes
