// Shared set-up of the UIKit tests: the main loop on this thread with a
// virtual clock, a window with a plain landscape root controller.
#pragma once

#include <gtest/gtest.h>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Animator.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"

namespace kes::testing {

class VirtualClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().bindToCurrentThread();
    RunLoop::main().reset();
    RunLoop::main().useVirtualClock();
    Animator::reset();
  }
  void TearDown() override {
    RunLoop::main().reset();
    Animator::reset();
  }
  // Lets posted work (completions) run without moving the clock.
  void drain() { RunLoop::main().advance(0); }
};

class WindowTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    window = std::make_shared<Window>(Screen::mainScreen().bounds());
    root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }
  View& screen() { return *root->view(); }   // landscape points
  void tap(Point p) {
    const int id = window->touchDown(p);
    if (id >= 0) window->touchUp(id, p);
  }

  std::shared_ptr<Window> window;
  std::shared_ptr<ViewController> root;
};

// A control that counts its touch-up-inside events.
inline std::shared_ptr<Control> countingControl(const Rect& frame, int& count) {
  auto c = std::make_shared<Control>(frame);
  c->addTarget(ControlEventTouchUpInside, [&count](Control&) { ++count; });
  return c;
}

}  // namespace kes::testing
