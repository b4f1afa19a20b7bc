// Tap and long-press recognizers on the window's touch delivery: when they
// fire, what the touched view still gets, and controls keeping their touches.
#include "Platform/UIKit/LongPressGestureRecognizer.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

#include <gtest/gtest.h>

#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace kes {
namespace {

// Writes down the touch phases that reach it.
struct PhaseView : View {
  using View::View;
  std::vector<std::string> phases;
  void touchesBegan(const TouchSet&, const Event&) override { phases.push_back("began"); }
  void touchesMoved(const TouchSet&, const Event&) override { phases.push_back("moved"); }
  void touchesEnded(const TouchSet&, const Event&) override { phases.push_back("ended"); }
  void touchesCancelled(const TouchSet&, const Event&) override { phases.push_back("cancelled"); }
};

struct GestureTest : testing::WindowTest {
  void SetUp() override {
    WindowTest::SetUp();
    screen().addSubview(area);
  }
  // Records the recognizer's state at each action.
  GestureRecognizer::Action record() {
    return [this](GestureRecognizer& r) {
      actions.push_back(static_cast<int>(r.state()));
      where = r.locationInView(area.get());
    };
  }
  int down(Point p) { return window->touchDown(p); }

  std::shared_ptr<PhaseView> area = std::make_shared<PhaseView>(Rect(100, 100, 300, 200));
  std::vector<int> actions;
  Point where;   // in the area, at the last action
};

constexpr int kBegan = 1, kChanged = 2, kEnded = 3, kCancelled = 4;

TEST_F(GestureTest, ATapFiresOnLiftAndTheViewsTouchIsCancelled) {
  auto tap = std::make_shared<TapGestureRecognizer>(record());
  area->addGestureRecognizer(tap);
  testing::WindowTest::tap({150, 150});
  EXPECT_EQ(actions, std::vector<int>{kEnded});
  EXPECT_EQ(area->phases, (std::vector<std::string>{"began", "cancelled"}));
  EXPECT_NEAR(where.x, 50, 0.01);
  EXPECT_NEAR(where.y, 50, 0.01);
  EXPECT_EQ(tap->state(), GestureRecognizerState::Possible) << "ready for the next touch";

  // A touch that travels is no tap, and the view gets its phases as usual.
  area->phases.clear();
  const int id = down({150, 150});
  window->touchMove(id, {190, 150});
  window->touchUp(id, {190, 150});
  EXPECT_EQ(actions.size(), 1u);
  EXPECT_EQ(area->phases, (std::vector<std::string>{"began", "moved", "ended"}));

  // Two taps required: the first lift fails, the second (a double tap) fires.
  tap->setNumberOfTapsRequired(2);
  RunLoop::main().advance(1);   // the touches before are no longer part of a series
  testing::WindowTest::tap({150, 150});
  RunLoop::main().advance(0.1);
  testing::WindowTest::tap({150, 150});
  EXPECT_EQ(actions, (std::vector<int>{kEnded, kEnded}));
}

TEST_F(GestureTest, ALongPressBeginsAfterItsTimeFollowsMovesAndEndsOnLift) {
  auto press = std::make_shared<LongPressGestureRecognizer>(record());
  area->addGestureRecognizer(press);
  int id = down({150, 150});
  RunLoop::main().advance(LongPressGestureRecognizer::kDefaultPressDuration - 0.01);
  EXPECT_TRUE(actions.empty());
  RunLoop::main().advance(0.01);
  EXPECT_EQ(actions, std::vector<int>{kBegan});
  window->touchMove(id, {220, 160});
  window->touchUp(id, {220, 160});
  EXPECT_EQ(actions, (std::vector<int>{kBegan, kChanged, kEnded}));
  EXPECT_EQ(area->phases, (std::vector<std::string>{"began", "cancelled"}));

  // Lifted early, or moved away before the time: nothing.
  actions.clear();
  testing::WindowTest::tap({150, 150});
  id = down({150, 150});
  window->touchMove(id, {180, 150});
  RunLoop::main().advance(1);
  window->touchUp(id, {180, 150});
  EXPECT_TRUE(actions.empty());

  // Cancelled after it began: the actions hear of it.
  id = down({150, 150});
  RunLoop::main().advance(1);
  window->touchCancel(id);
  EXPECT_EQ(actions, (std::vector<int>{kBegan, kCancelled}));
}

TEST_F(GestureTest, AControlInsideKeepsItsTapsAndADisabledRecognizerSeesNothing) {
  int presses = 0;
  auto button = testing::countingControl(Rect(10, 10, 80, 40), presses);
  area->addSubview(button);
  auto tap = std::make_shared<TapGestureRecognizer>(record());
  area->addGestureRecognizer(tap);
  testing::WindowTest::tap({130, 130});   // on the button
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(actions.empty());

  tap->setEnabled(false);
  testing::WindowTest::tap({300, 250});
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(area->phases, (std::vector<std::string>{"began", "ended"}));

  area->removeGestureRecognizer(tap.get());
  EXPECT_EQ(tap->view(), nullptr);
  EXPECT_TRUE(area->gestureRecognizers().empty());
}

}  // namespace
}  // namespace kes
