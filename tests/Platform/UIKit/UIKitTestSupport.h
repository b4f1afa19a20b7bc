// Shared set-up of the UIKit tests: the main loop on this thread with a
// virtual clock, a window with a plain landscape root controller.
#pragma once

#include <memory>

#include "Platform/UIKit/Control.h"
#include "tests/support/VirtualClockTest.h"
#include "tests/support/WindowTest.h"

namespace kes::testing {

// A control that counts its touch-up-inside events.
inline std::shared_ptr<Control> countingControl(const Rect& frame, int& count) {
  auto c = std::make_shared<Control>(frame);
  c->addTarget(ControlEventTouchUpInside, [&count](Control&) { ++count; });
  return c;
}

}  // namespace kes::testing
