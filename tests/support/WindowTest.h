// A virtual-clock test with a key window whose root is a plain landscape
// controller, and a tap in screen (landscape) points. Header only, like
// VirtualClockTest.
#pragma once

#include <memory>

#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/VirtualClockTest.h"

namespace kes::testing {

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

}  // namespace kes::testing
