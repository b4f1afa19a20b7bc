// Shared set-up of the control tests: the main loop on this thread with a
// virtual clock, a key window with a plain landscape root controller, and
// finger helpers in screen (landscape) points.
#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/WindowTest.h"

namespace kes::testing {

class ControlsTest : public WindowTest {
 protected:
  void TearDown() override {
    window.reset();
    WindowTest::TearDown();
  }

  void advance(double seconds) { RunLoop::main().advance(seconds); }

  // A finger from one point to another in steps of a sixtieth of a second,
  // lifted at the end (or held when lift is false).
  int drag(Point from, Point to, int steps, bool lift = true) {
    const int id = window->touchDown(from);
    for (int i = 1; i <= steps; ++i) {
      advance(1.0 / 60);
      const double t = double(i) / steps;
      window->touchMove(id, Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    if (lift) window->touchUp(id, to);
    return id;
  }
};

}  // namespace kes::testing
