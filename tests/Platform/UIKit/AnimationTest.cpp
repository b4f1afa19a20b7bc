/*
 * Checks how view animations run, on a clock that the tests advance by hand, so values halfway can
 * be compared exactly. A view has two sets of values: its own, which change at once inside the
 * animation block, and the presentation values, which follow the curve over time. Completions come
 * on a later turn of the loop, so tests drain or advance it before looking at their flags. The
 * main loop and the Animator are shared by all views, and tests that need a clean start within
 * their own run reset them.
 */
#include "UIKitTestSupport.h"

namespace kes {
namespace {

using testing::VirtualClockTest;
using testing::WindowTest;

using AnimationTest = VirtualClockTest;

TEST_F(AnimationTest, ModelJumpsScreenFollowsCompletionAtExactlyTheDuration) {
  auto v = std::make_shared<View>(Rect(1024, 0, 248, 768));
  int calls = 0;
  bool finished = false;
  View::animate(0.4, 0, AnimationOptionCurveLinear, [&] { v->setFrame(Rect(776, 0, 248, 768)); },
                [&](bool f) {
                  ++calls;
                  finished = f;
                });
  EXPECT_EQ(v->frame(), Rect(776, 0, 248, 768));               // the model at once
  EXPECT_EQ(v->presentationFrame(), Rect(1024, 0, 248, 768));  // the screen not yet
  RunLoop::main().advance(0.2);
  // Half the time on a linear curve is half the way: (1024 + 776) / 2 = 900.
  EXPECT_DOUBLE_EQ(v->presentationFrame().x(), 900);
  // Stops a millionth of a second short of the end, where the completion must not have run yet.
  RunLoop::main().advance(0.2 - 1e-6);
  EXPECT_EQ(calls, 0);
  RunLoop::main().advance(2e-6);   // sums of steps may fall a rounding short of 0.4
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(finished);
  EXPECT_EQ(v->presentationFrame(), Rect(776, 0, 248, 768));
  EXPECT_FALSE(v->hasRunningAnimations());
}

// A completion that holds its view, of an animation whose end never comes
// (the loop forgets its timers), must not keep the view alive.
TEST_F(AnimationTest, AnimationDroppedBeforeItsEndLetsGoOfItsView) {
  auto v = std::make_shared<View>(Rect(0, 0, 100, 100));
  // The completion captures the view by value, so after v.reset() below it is the animation that
  // keeps the view alive.
  View::animate(0.4, 0, AnimationOptionCurveLinear, [&] { v->setAlpha(0); }, [v](bool) { v->setHidden(true); });
  std::weak_ptr<View> watch = v;
  v.reset();
  // The timers go first, so the animation can no longer reach its end; dropping it must then free
  // the completion and with it the view.
  RunLoop::main().reset();
  Animator::reset();
  EXPECT_TRUE(watch.expired());
}

TEST_F(AnimationTest, NewerMoveTakesOverFromTheOnScreenFrame) {
  auto v = std::make_shared<View>(Rect(612, 0, 412, 768));
  std::vector<std::pair<int, bool>> done;
  View::animate(0.3, 0, AnimationOptionCurveLinear, [&] { v->setFrame(Rect(1054, 0, 248, 768)); },
                [&](bool f) { done.push_back({1, f}); });
  RunLoop::main().advance(0.15);
  const Rect midway = v->presentationFrame();
  // Halfway on both counts: x is 612 + (1054 - 612) / 2 = 833 and the width 412 + (248 - 412) / 2
  // = 330.
  EXPECT_DOUBLE_EQ(midway.x(), 833);
  EXPECT_DOUBLE_EQ(midway.width(), 330);

  // Starts while the first move is still running. It sets out from what is on screen, not from the
  // first move's target, and the first completion is told false.
  View::animate(0.3, 0, AnimationOptionCurveLinear, [&] { v->setFrame(Rect(776, 0, 248, 768)); },
                [&](bool f) { done.push_back({2, f}); });
  EXPECT_EQ(v->presentationFrame(), midway);   // no jump
  drain();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], std::make_pair(1, false));
  // Half of the second move, counted from the 833 where it took over: 804.5.
  RunLoop::main().advance(0.15);
  EXPECT_DOUBLE_EQ(v->presentationFrame().x(), (833 + 776) / 2.0);
  RunLoop::main().advance(0.15);
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[1], std::make_pair(2, true));
  EXPECT_EQ(v->presentationFrame(), Rect(776, 0, 248, 768));
}

TEST_F(AnimationTest, DelayAndCurvesShapeTheWay) {
  struct Case {
    unsigned curve;
    double at;   // fraction of the duration
    double lo, hi;
  };
  // The linear curve and the midpoint of ease-in-out are exact. The others are only held to a
  // range, so the precise shape of the curve is left open.
  const Case cases[] = {
      {AnimationOptionCurveLinear, 0.25, 0.25, 0.25},
      {AnimationOptionCurveEaseInOut, 0.25, 0.05, 0.2},
      {AnimationOptionCurveEaseInOut, 0.5, 0.5, 0.5},
      {AnimationOptionCurveEaseIn, 0.5, 0.2, 0.4},
      {AnimationOptionCurveEaseOut, 0.5, 0.6, 0.8},
  };
  for (const auto& c : cases) {
    Animator::reset();
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    View::animate(1.0, 0.5, c.curve, [&] { v->setAlpha(0); });
    RunLoop::main().advance(0.5);
    EXPECT_DOUBLE_EQ(v->presentationAlpha(), 1.0) << "still in the delay";
    // The duration is 1 second, so the fraction is also the number of seconds to advance.
    RunLoop::main().advance(c.at);
    // Alpha runs from 1 down to 0, so what is missing from 1 is the progress.
    const double progress = 1.0 - v->presentationAlpha();
    EXPECT_GE(progress, c.lo - 1e-9) << c.curve << " at " << c.at;
    EXPECT_LE(progress, c.hi + 1e-9) << c.curve << " at " << c.at;
    // Goes past the end of the animation, so none is left running for the next case.
    RunLoop::main().advance(1.0);
  }
}

TEST_F(AnimationTest, BlockWithoutChangesCompletesFinishedOnALaterTurn) {
  bool called = false, finished = false;
  View::animate(0.4, [] {}, [&](bool f) {
    called = true;
    finished = f;
  });
  // Even with nothing to animate the completion is not called from inside animate(); callers may
  // rely on that order.
  EXPECT_FALSE(called);
  drain();
  EXPECT_TRUE(called);
  EXPECT_TRUE(finished);
}

TEST_F(AnimationTest, SettingOutsideAnAnimationStopsItAsInterrupted) {
  auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
  int calls = 0;
  // Starts as true, so a false afterwards must come from the completion.
  bool finished = true;
  View::animate(0.5, [&] { v->setAlpha(0); }, [&](bool f) {
    ++calls;
    finished = f;
  });
  RunLoop::main().advance(0.1);
  // Set outside any animation block, this takes effect on screen at once and ends the running
  // animation.
  v->setAlpha(0.5);
  drain();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(finished);
  EXPECT_DOUBLE_EQ(v->presentationAlpha(), 0.5);
  // Runs past the time at which the animation would have ended, to show that the completion is not
  // called a second time.
  RunLoop::main().advance(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(AnimationTest, BeginCommitFormUsesDefaultDurationAndDidStop) {
  auto v = std::make_shared<View>(Rect(0, 0, 54, 36));
  bool stopped = false;
  View::beginAnimations();
  View::setAnimationDidStop([&](bool f) { stopped = f; });
  // Only x changes: the centre was at (27, 18) before.
  v->setCenter({300, 18});
  View::commitAnimations();
  // Together the two steps make 0.2 s, the duration used when none is set. The first stops just
  // short of it.
  RunLoop::main().advance(0.19);
  EXPECT_FALSE(stopped);
  RunLoop::main().advance(0.01);
  EXPECT_TRUE(stopped);
}

TEST_F(WindowTest, AnimatingViewsTakeNoTouchesUnlessAllowed) {
  int plain = 0, allowed = 0;
  auto a = testing::countingControl(Rect(0, 0, 100, 100), plain);
  auto b = testing::countingControl(Rect(200, 0, 100, 100), allowed);
  screen().addSubview(a);
  screen().addSubview(b);
  View::animate(0.4, [&] { a->setAlpha(0.5); });
  // Differs from the line above only in the option, so the option decides which tap counts.
  View::animate(0.4, 0, AnimationOptionAllowUserInteraction, [&] { b->setAlpha(0.5); });
  tap({50, 50});
  tap({250, 50});
  EXPECT_EQ(plain, 0);
  EXPECT_EQ(allowed, 1);
  // The block on touches lasts only as long as the animation does.
  RunLoop::main().advance(0.4);
  tap({50, 50});
  EXPECT_EQ(plain, 1);
}

TEST_F(AnimationTest, BackgroundColourFromClearFadesInItsOwnHue) {
  auto v = std::make_shared<View>(Rect(0, 0, 1024, 1024));
  // Red, green and blue are the same at both ends and only alpha differs. Halfway it must be 0.35
  // with the hue unchanged, not a mix with black.
  v->setBackgroundColor(Color(31 / 255.0, 31 / 255.0, 31 / 255.0, 0));
  View::animate(0.4, 0, AnimationOptionCurveLinear,
                [&] { v->setBackgroundColor(Color(31 / 255.0, 31 / 255.0, 31 / 255.0, 0.7)); });
  RunLoop::main().advance(0.2);
  const Color c = v->presentationBackgroundColor();
  EXPECT_NEAR(c.alpha, 0.35, 1e-9);
  EXPECT_NEAR(c.red, 31 / 255.0, 1e-9);
}

}  // namespace
}  // namespace kes
