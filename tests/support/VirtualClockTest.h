// A test on the main run loop, bound to the test's thread and driven by a
// virtual clock, with no animation left over from an earlier test. Header
// only: the tests that use it link the UIKit layer, the support library does
// not.
#pragma once

#include <gtest/gtest.h>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Animator.h"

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

}  // namespace kes::testing
