// Shared set-up of the control tests: the main loop on this thread with a
// virtual clock, a key window with a plain landscape root controller, and
// finger helpers in screen (landscape) points.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Animator.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"

namespace kes::testing {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().bindToCurrentThread();
    RunLoop::main().reset();
    RunLoop::main().useVirtualClock();
    Animator::reset();
    window = std::make_shared<Window>(Screen::mainScreen().bounds());
    root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    window.reset();
    RunLoop::main().reset();
    Animator::reset();
  }

  View& screen() { return *root->view(); }   // landscape points
  void advance(double seconds) { RunLoop::main().advance(seconds); }

  void tap(Point p) {
    const int id = window->touchDown(p);
    if (id >= 0) window->touchUp(id, p);
  }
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

  std::shared_ptr<Window> window;
  std::shared_ptr<ViewController> root;
};

}  // namespace kes::testing
