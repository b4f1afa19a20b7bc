/*
 * Drives a scroll view by finger, by wheel and by code, and checks where it comes to rest and
 * which delegate calls it makes on the way. The recorder counts those calls, so a test can tell a
 * user's drag from an offset set by the program. Offsets are read after enough time has been
 * advanced for a glide, page turn or bounce to end. Touch positions are in screen points, while
 * the view itself starts at (100, 100).
 */
#include <cmath>

#include "ControlsTestSupport.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ScrollView.h"

namespace kes {
namespace {

struct ScrollRecorder : ScrollViewDelegate {
  int didScroll = 0, willBeginDragging = 0, didEndDragging = 0, willBeginDecelerating = 0;
  int didEndDecelerating = 0, didEndScrollingAnimation = 0;
  bool lastWillDecelerate = false;
  std::vector<Point> endDeceleratingOffsets;

  void scrollViewDidScroll(ScrollView&) override { ++didScroll; }
  void scrollViewWillBeginDragging(ScrollView&) override { ++willBeginDragging; }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    ++didEndDragging;
    lastWillDecelerate = decelerate;
  }
  void scrollViewWillBeginDecelerating(ScrollView&) override { ++willBeginDecelerating; }
  void scrollViewDidEndDecelerating(ScrollView& s) override {
    ++didEndDecelerating;
    // The offset is read inside the call, so the list holds what a delegate would see at that
    // moment, not where the content ends up later.
    endDeceleratingOffsets.push_back(s.contentOffset());
  }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override { ++didEndScrollingAnimation; }
};

class ScrollViewTest : public testing::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    scroll = std::make_shared<ScrollView>(Rect(100, 100, 400, 300));
    // Content 2000 wide in a view 400 wide gives five pages, 0 to 4, and a largest offset of 2000
    // - 400 = 1600.
    scroll->setContentSize(Size(2000, 300));
    recorder = std::make_shared<ScrollRecorder>();
    scroll->setDelegate(recorder);
    screen().addSubview(scroll);
  }
  // Drags the content left by distance; rests the finger before lifting
  // when hold is set, so nothing is thrown.
  void swipeLeft(double distance, int steps, bool hold) {
    // The finger stays down after the drag, so the caller's choice to rest comes before the lift.
    // A negative distance drags to the right.
    const int id = drag({450, 250}, {450 - distance, 250}, steps, false);
    if (hold) advance(0.2);
    window->touchUp(id, {450 - distance, 250});
  }

  std::shared_ptr<ScrollView> scroll;
  std::shared_ptr<ScrollRecorder> recorder;
};

TEST_F(ScrollViewTest, PagingComesToRestOnAPageBoundaryInTheSwipesDirection) {
  struct Case {
    double startPage, distance;
    int steps;
    bool hold;
    double wantPage;
  };
  // Held drags go to the nearest page: 150 of 400 returns to 0 and 250 goes on to 400. From page 2
  // the hard flick has reached 800 + 390 = 1190 on release, and its speed must not carry it past
  // 1200.
  const Case cases[] = {
      {0, 150, 20, true, 0},   // less than half a page, let go gently: back
      {0, 250, 20, true, 1},   // more than half: on to the next page
      {0, 60, 3, false, 1},    // a short flick is enough
      {2, 390, 4, false, 3},   // a hard flick moves one page only
      {4, 300, 4, false, 4},   // no page beyond the last
      {1, -60, 3, false, 0},   // a flick back
  };
  scroll->setPagingEnabled(true);
  for (const auto& c : cases) {
    // Puts each case on its own start page, whatever the last one left behind, before the recorded
    // stops are cleared.
    scroll->setContentOffset(Point(c.startPage * 400, 0));
    recorder->endDeceleratingOffsets.clear();
    swipeLeft(c.distance, c.steps, c.hold);
    advance(1.0);
    const Point offset = scroll->contentOffset();
    EXPECT_EQ(offset, Point(c.wantPage * 400, 0)) << "from page " << c.startPage << " by " << c.distance;
    EXPECT_FALSE(scroll->isDecelerating());
    // The page index a screen reads is the truncating division of the offset.
    EXPECT_EQ(static_cast<int>(offset.x / 400), static_cast<int>(c.wantPage));
    // A stop reported between pages would give a screen the wrong index, so each reported offset
    // must be a multiple of 400, not just the final one.
    for (const Point& p : recorder->endDeceleratingOffsets) EXPECT_EQ(std::fmod(p.x, 400.0), 0.0) << p;
  }
}

TEST_F(ScrollViewTest, EndDeceleratingFollowsAUserDragButNeverAProgrammaticOffset) {
  scroll->setPagingEnabled(true);
  scroll->setContentOffset(Point(400, 0));
  // An offset set without animation is reported once, at once.
  EXPECT_EQ(recorder->didScroll, 1);
  scroll->setContentOffset(Point(800, 0), true);
  advance(0.1);
  EXPECT_GT(scroll->contentOffset().x, 400);
  EXPECT_LT(scroll->contentOffset().x, 800);
  EXPECT_EQ(recorder->didEndScrollingAnimation, 0);
  // Together with the 0.1 already gone this is longer than the whole animation, so its end call
  // must have come.
  advance(ScrollView::kScrollAnimationSeconds);
  EXPECT_EQ(scroll->contentOffset(), Point(800, 0));
  EXPECT_EQ(recorder->didEndScrollingAnimation, 1);
  EXPECT_GT(recorder->didScroll, 3);   // every step of the way
  // Neither count can fall below zero, so a sum of 0 shows that both are 0.
  EXPECT_EQ(recorder->willBeginDragging + recorder->didEndDecelerating, 0);

  // From 800 the drag reaches 1050, and the nearest page is at 1200. The finger rested, yet there
  // is still way to go, so the lift must announce a deceleration.
  swipeLeft(250, 20, true);
  EXPECT_EQ(recorder->willBeginDragging, 1);
  EXPECT_EQ(recorder->didEndDragging, 1);
  EXPECT_TRUE(recorder->lastWillDecelerate);
  EXPECT_EQ(recorder->didEndDecelerating, 0);   // not yet: still on its way
  advance(1.0);
  EXPECT_EQ(recorder->didEndDecelerating, 1);
  // Still the one from the programmatic scroll: the settling after a drag ends with its own call
  // and not with this one.
  EXPECT_EQ(recorder->didEndScrollingAnimation, 1);
  EXPECT_EQ(scroll->contentOffset(), Point(1200, 0));
}

TEST_F(ScrollViewTest, ADragThatEndsOnABoundaryDoesNotDecelerate) {
  scroll->setPagingEnabled(true);
  // 400 points is exactly one page, so nothing is left to travel after the lift and no
  // deceleration may be announced.
  swipeLeft(400, 20, true);
  EXPECT_FALSE(recorder->lastWillDecelerate);
  advance(1.0);
  EXPECT_EQ(recorder->willBeginDecelerating, 0);
  EXPECT_EQ(recorder->didEndDecelerating, 0);
  EXPECT_EQ(scroll->contentOffset(), Point(400, 0));
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndStopsInsideTheContent) {
  swipeLeft(120, 4, false);
  const double released = scroll->contentOffset().x;
  advance(5.0);
  // Paging is off here, so the content has to travel on by itself after the lift, with no fixed
  // resting place but never past the edge at 1600.
  EXPECT_GT(scroll->contentOffset().x, released + 50);
  EXPECT_LE(scroll->contentOffset().x, 1600);
  EXPECT_EQ(recorder->didEndDecelerating, 1);
}

TEST_F(ScrollViewTest, PullingPastTheEndBouncesBackOrStopsAtTheEdge) {
  for (bool bounces : {true, false}) {
    scroll->setBounces(bounces);
    scroll->setContentOffset(Point(1600, 0));
    // The finger pulls 200 points beyond the last offset. With bounces the content follows it past
    // 1600, without them it stays there.
    const int id = drag({450, 250}, {250, 250}, 10, false);
    if (bounces) EXPECT_GT(scroll->contentOffset().x, 1600);
    else EXPECT_EQ(scroll->contentOffset().x, 1600);
    // Resting the finger takes the speed out of the release, so only the return to the edge is
    // left to see.
    advance(0.2);
    window->touchUp(id, {250, 250});
    advance(1.0);
    EXPECT_EQ(scroll->contentOffset(), Point(1600, 0)) << "bounces " << bounces;
  }
}

TEST_F(ScrollViewTest, ContentButtonsGetTapsButADragCancelsThem) {
  auto button = std::make_shared<Button>(Rect(50, 50, 100, 60));   // content point (50, 50)
  int upInside = 0, cancelled = 0;
  button->addTarget(ControlEventTouchUpInside, [&](Control&) { ++upInside; });
  button->addTarget(ControlEventTouchCancel, [&](Control&) { ++cancelled; });
  scroll->addSubview(button);

  // In the content this is (100, 80), the middle of the button, as the view starts at (100, 100)
  // and is not scrolled yet.
  tap({200, 180});
  EXPECT_EQ(upInside, 1);

  // Held still, the button lights up after the content delay.
  const int id = window->touchDown({200, 180});
  // The touch is held back at first, so that the start of a drag does not flash the button.
  EXPECT_FALSE(button->isHighlighted());
  advance(ScrollView::kContentTouchDelay);
  EXPECT_TRUE(button->isHighlighted());
  // Then it turns into a drag: the button's touch is cancelled.
  for (int i = 1; i <= 5; ++i) {
    // Five moves of 10 points, one each sixtieth of a second, as a finger would make them; the 50
    // points are enough to become a drag.
    advance(1.0 / 60);
    window->touchMove(id, {200.0 - 10 * i, 180});
  }
  window->touchUp(id, {150, 180});
  EXPECT_EQ(upInside, 1);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_GT(scroll->contentOffset().x, 0);
}

TEST_F(ScrollViewTest, ATouchOnGlidingContentStopsIt) {
  swipeLeft(120, 4, false);
  advance(0.1);
  const int id = window->touchDown({300, 250});
  // Read right after the touch: the content must stand still from here on, though the flick had
  // more way to go.
  const double stopped = scroll->contentOffset().x;
  advance(1.0);
  EXPECT_EQ(scroll->contentOffset().x, stopped);
  window->touchUp(id, {300, 250});
  // One drag is the swipe; the other is the touch that caught the glide, which counts as a drag
  // although the finger did not move.
  EXPECT_EQ(recorder->willBeginDragging, 2);
  EXPECT_EQ(recorder->didEndDragging, 2);
}

TEST_F(ScrollViewTest, AWheelNotchGlidesAStepOrAPageAndSaysWhenItCannot) {
  struct Case {
    const char* what;
    bool paging;
    Size content;
    Point start;
    double notchesX, notchesY;
    // False when the wheel could not move the content, because it was at its end or does not
    // scroll that way.
    bool handled;
    Point want;
  };
  // A list 2000 high in a view 300 high ends at 1700, so a notch from 1690 moves only 10 points. A
  // pager moves by its page size, 400 across or 300 down, and upright notches turn a pager that
  // runs sideways.
  const Case cases[] = {
      {"a list, one notch down", false, {400, 2000}, {0, 0}, 0, 1, true, {0, ScrollView::kWheelStep}},
      {"three notches", false, {400, 2000}, {0, 300}, 0, 3, true, {0, 300 + 3 * ScrollView::kWheelStep}},
      {"up at the top", false, {400, 2000}, {0, 0}, 0, -1, false, {0, 0}},
      {"down near the end stops there", false, {400, 2000}, {0, 1690}, 0, 1, true, {0, 1700}},
      {"down at the end", false, {400, 2000}, {0, 1700}, 0, 2, false, {0, 1700}},
      {"sideways on a vertical list", false, {400, 2000}, {0, 0}, 1, 0, false, {0, 0}},
      {"a pager turns a page a notch", true, {2000, 300}, {0, 0}, 0, 1, true, {400, 0}},
      {"and back", true, {2000, 300}, {800, 0}, 0, -1, true, {400, 0}},
      {"three notches, three pages", true, {2000, 300}, {0, 0}, 0, 3, true, {1200, 0}},
      {"no page past the last", true, {2000, 300}, {1600, 0}, 0, 1, false, {1600, 0}},
      {"a vertical pager", true, {400, 1200}, {0, 300}, 0, 1, true, {0, 600}},
  };
  for (const auto& c : cases) {
    scroll->setPagingEnabled(c.paging);
    scroll->setContentSize(c.content);
    // Set after the paging mode and the content size, so the start belongs to this case's content
    // and not to the last one's.
    scroll->setContentOffset(c.start);
    EXPECT_EQ(scroll->scrollByWheel(c.notchesX, c.notchesY), c.handled) << c.what;
    advance(1.0);
    EXPECT_EQ(scroll->contentOffset(), c.want) << c.what;
  }
}

TEST_F(ScrollViewTest, WheelNotchesAddUpAndEndLikeADrag) {
  scroll->setPagingEnabled(true);
  ASSERT_TRUE(scroll->scrollByWheel(0, 1));
  advance(0.05);
  ASSERT_TRUE(scroll->scrollByWheel(0, 1));   // from the page the first one heads for
  // The second notch comes 0.05 seconds after the first. Counting from the page ahead gives 400 +
  // 400 = 800; counting from the offset just reached would fall short.
  EXPECT_TRUE(scroll->isDecelerating());
  advance(1.0);
  EXPECT_EQ(scroll->contentOffset(), Point(800, 0));
  // Each notch reports a drag of its own, but the two share one glide, so only one deceleration
  // end is recorded.
  EXPECT_EQ(recorder->willBeginDragging, 2);
  EXPECT_EQ(recorder->didEndDragging, 2);
  EXPECT_TRUE(recorder->lastWillDecelerate);
  // The screens learn the page they stopped on as after a swipe.
  EXPECT_EQ(recorder->endDeceleratingOffsets, std::vector<Point>{Point(800, 0)});

  // A finger on the content keeps the wheel out.
  const int id = window->touchDown({300, 250});
  // Refused for as long as the finger is down, even though there are pages left to turn.
  EXPECT_FALSE(scroll->scrollByWheel(0, 1));
  window->touchUp(id, {300, 250});
  scroll->setScrollEnabled(false);
  EXPECT_FALSE(scroll->scrollByWheel(0, 1));
  advance(1.0);
  // Neither refused notch may have left a movement behind that would start later.
  EXPECT_EQ(scroll->contentOffset(), Point(800, 0));
}

}  // namespace
}  // namespace kes
