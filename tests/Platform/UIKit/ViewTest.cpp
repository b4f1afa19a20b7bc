/*
 * Checks the view layer beneath the controls: frames and bounds under a transform, conversion
 * between views, the subview order, the path of a touch, and the marking of redraws. The geometry
 * and tree tests work on loose views, while the rest use a window and send touches in screen
 * points. Such a touch is carried down through the nested views to a target, and then up the
 * responder chain if the view it hit does not handle it. Counters captured by reference in control
 * actions show where a touch ended.
 */
#include <cmath>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "UIKitTestSupport.h"

namespace kes {
namespace {

using testing::WindowTest;

TEST(ViewGeometry, FrameWithQuarterTurnSwapsBoundsAndKeepsCenter) {
  auto v = std::make_shared<View>(Rect(0, 0, 1024, 675));
  v->setTransform(AffineTransform::makeRotation(-1.5707964));
  // Setting the frame of a turned view fits its bounds to the box: the sides swap to 675 by 1024
  // while the centre stays in the middle of the frame.
  v->setFrame(Rect(0, 0, 1024, 675));
  EXPECT_EQ(v->bounds().size, Size(675, 1024));
  EXPECT_EQ(v->center(), Point(512, 337.5));
  EXPECT_EQ(v->frame(), Rect(0, 0, 1024, 675));
}

TEST(ViewGeometry, ConvertsThroughNestedOffsetsAndBoundsOrigin) {
  auto outer = std::make_shared<View>(Rect(100, 50, 400, 400));
  auto scroller = std::make_shared<View>(Rect(10, 10, 200, 200));
  scroller->setBounds(Rect(0, 300, 200, 200));   // scrolled down by 300
  auto inner = std::make_shared<View>(Rect(5, 320, 20, 20));
  outer->addSubview(scroller);
  scroller->addSubview(inner);
  // Going up, a step subtracts the superview's bounds origin and then adds its frame origin: (5,
  // 320) less 300 down is (5, 20), plus (10, 10) is (15, 30).
  EXPECT_EQ(inner->convertPointToView({0, 0}, outer.get()), Point(15, 30));
  EXPECT_EQ(outer->convertRectToView(Rect(15, 30, 20, 20), inner.get()), Rect(0, 0, 20, 20));
  // These views are in no window; a null target then includes the topmost frame as well, so (15,
  // 30) plus (100, 50) gives (115, 80).
  EXPECT_EQ(inner->convertRectToView(inner->bounds(), nullptr), Rect(115, 80, 20, 20));
}

TEST(ViewTree, AddReparentsInsertBelowAboveAndTagLookup) {
  auto a = std::make_shared<View>(), b = std::make_shared<View>();
  auto x = std::make_shared<View>(), y = std::make_shared<View>(), z = std::make_shared<View>();
  a->addSubview(x);
  a->addSubview(y);
  // Order from back to front is now x, z, y.
  a->insertSubviewBelowSubview(z, y.get());
  ASSERT_EQ(a->subviews().size(), 3u);
  EXPECT_EQ(a->subviews()[1], z);
  b->addSubview(z);   // moves it
  EXPECT_EQ(a->subviews().size(), 2u);
  EXPECT_EQ(z->superview(), b.get());
  // Takes z back from b, and places it just above x: x, z, y again.
  a->insertSubviewAboveSubview(z, x.get());
  EXPECT_EQ(a->subviews()[1], z);
  // The front is the end of the list, so the order becomes z, y, x.
  a->bringSubviewToFront(x.get());
  EXPECT_EQ(a->subviews().back(), x);
  z->setTag(1001);
  EXPECT_EQ(a->viewWithTag(1001), z);
  EXPECT_EQ(a->viewWithTag(7), nullptr);
  z->removeFromSuperview();
  EXPECT_EQ(z->superview(), nullptr);
  EXPECT_EQ(a->viewWithTag(1001), nullptr);
}

// The channel table: a table turned by -1.5707964 rad whose pages (rows of
// 1024 points) are turned back upright; a tap must land on the shown page.
TEST_F(WindowTest, TapLandsOnTheRightPageThroughTheTurnedTable) {
  auto container = std::make_shared<View>(Rect(0, 50, 1024, 675));
  auto table = std::make_shared<View>(Rect(0, 0, 1024, 675));
  table->setTransform(AffineTransform::makeRotation(-1.5707964));
  // Has to follow the transform: the frame is then read as the box around the turned table, giving
  // bounds of 675 by 1024 that the next line shifts to the third row.
  table->setFrame(Rect(0, 0, 1024, 675));
  table->setBounds(Rect(0, 1024 * 2, 675, 1024));   // page index 2 showing
  screen().addSubview(container);
  container->addSubview(table);

  int hits[3] = {0, 0, 0};
  const double w = 1024, h = 675;
  // The shifts add up to (174.5, 174.5), which the turn makes (-174.5, 174.5). That puts the
  // page's centre at (337.5, 512), the middle of its row.
  const AffineTransform upright = AffineTransform::concat(
      AffineTransform::concat(AffineTransform::makeTranslation(0, (w + h) / 2 - 675),
                              AffineTransform::makeTranslation((w - h) / 2, 0)),
      AffineTransform::makeRotation(1.5707964));
  for (int i = 0; i < 3; ++i) {
    auto row = std::make_shared<View>(Rect(0, 1024.0 * i, 675, 1024));
    auto page = std::make_shared<View>(Rect(0, 0, 1024, 675));
    page->setTransform(upright);
    page->addSubview(testing::countingControl(Rect(100, 100, 200, 150), hits[i]));
    row->addSubview(page);
    table->addSubview(row);
  }
  // The card stands at (100, 150)-(300, 300) of the screen.
  tap({200, 220});
  // The far corner: 299 - 50 = 249 is just short of the card's lower edge at 250 on the page.
  tap({299, 299});
  tap({301, 220});   // just right of it: nothing
  EXPECT_EQ(hits[0], 0);
  EXPECT_EQ(hits[1], 0);
  EXPECT_EQ(hits[2], 2);

  auto card = table->subviews()[2]->subviews()[0]->subviews()[0];
  // The two opposite quarter turns cancel, so the card's rectangle comes out upright and at its
  // own size.
  EXPECT_EQ(card->convertRectToView(card->bounds(), &screen()), Rect(100, 150, 200, 150));
}

TEST_F(WindowTest, ClearOverlayCatchesTapsHiddenOrFadedOrInertOnesDoNot) {
  int below = 0, overlayHits = 0;
  // Added first, so it lies behind the overlays and receives what they let through.
  screen().addSubview(testing::countingControl(Rect(0, 0, 1024, 768), below));
  struct Case {
    const char* name;
    void (*configure)(View&);
    bool catches;
  };
  const Case cases[] = {
      {"clear background", [](View& v) { v.setBackgroundColor(Color::clearColor()); }, true},
      {"hidden", [](View& v) { v.setHidden(true); }, false},
      {"alpha below 0.01", [](View& v) { v.setAlpha(0.005); }, false},
      {"alpha 0.01", [](View& v) { v.setAlpha(0.01); }, true},
      {"no user interaction", [](View& v) { v.setUserInteractionEnabled(false); }, false},
  };
  for (const auto& c : cases) {
    // One of the two counters must reach 1 and the other stay 0, so both restart for a new case.
    below = overlayHits = 0;
    auto overlay = testing::countingControl(Rect(0, 0, 1024, 768), overlayHits);
    c.configure(*overlay);
    screen().addSubview(overlay);
    tap({500, 400});
    EXPECT_EQ(overlayHits, c.catches ? 1 : 0) << c.name;
    EXPECT_EQ(below, c.catches ? 0 : 1) << c.name;
    // Without this, an overlay that catches taps would still cover the control below in the
    // following cases.
    overlay->removeFromSuperview();
  }
}

TEST_F(WindowTest, SubviewOutsideItsSuperviewTakesNoTouch) {
  int hits = 0;
  auto small = std::make_shared<View>(Rect(0, 0, 100, 100));
  small->addSubview(testing::countingControl(Rect(150, 0, 50, 50), hits));   // drawn, unclipped
  screen().addSubview(small);
  // x 170 is inside the control (150 to 200) but beyond the superview's edge at 100; the search
  // for a target stops at the superview and does not reach its children.
  tap({170, 20});
  EXPECT_EQ(hits, 0);
}

TEST_F(WindowTest, ExclusiveTouchShutsOutOtherTouchesWhileItTracks) {
  int downs = 0, otherDowns = 0;
  auto exclusive = std::make_shared<Control>(Rect(0, 0, 100, 100));
  exclusive->setExclusiveTouch(true);
  exclusive->addTarget(ControlEventTouchDown, [&](Control&) { ++downs; });
  auto other = std::make_shared<Control>(Rect(200, 0, 100, 100));
  other->addTarget(ControlEventTouchDown, [&](Control&) { ++otherDowns; });
  screen().addSubview(exclusive);
  screen().addSubview(other);

  const int first = window->touchDown({50, 50});
  // An accepted touch gets an id of 0 or more, a refused one gets -1.
  EXPECT_GE(first, 0);
  EXPECT_EQ(window->touchDown({250, 50}), -1);   // refused while the exclusive one tracks
  // Lifted before the second half, which tries the reverse order: an ordinary control tracks first
  // and the exclusive one is then refused.
  window->touchUp(first, {50, 50});
  const int second = window->touchDown({250, 50});
  EXPECT_GE(second, 0);
  EXPECT_EQ(window->touchDown({50, 50}), -1);    // an exclusive view takes no second finger
  window->touchUp(second, {250, 50});
  // The refused touches sent no touch-down, so both counts stay at 1.
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(otherDowns, 1);
}

TEST_F(WindowTest, ControlEventsFollowTheFinger) {
  std::vector<unsigned> seen;
  auto c = std::make_shared<Control>(Rect(100, 100, 100, 100));
  // A target for a whole mask of events, whose empty action must not disturb the targets for
  // single events added next.
  c->addTarget(ControlEventAllTouchEvents, [&](Control&) {});
  for (unsigned e : {ControlEventTouchDown, ControlEventTouchDragExit, ControlEventTouchDragEnter,
                     ControlEventTouchUpInside, ControlEventTouchUpOutside})
    c->addTarget(e, [&seen, e](Control&) { seen.push_back(e); });
  screen().addSubview(c);
  const int id = window->touchDown({150, 150});
  EXPECT_TRUE(c->isHighlighted());
  // 50 points past the right edge at 200 already counts as outside and takes the highlight away.
  window->touchMove(id, {250, 150});
  EXPECT_FALSE(c->isHighlighted());
  window->touchMove(id, {150, 150});
  window->touchUp(id, {150, 150});
  const int id2 = window->touchDown({150, 150});
  // Lifted outside with no move in between: this gives touch-up-outside without a drag-exit before
  // it.
  window->touchUp(id2, {400, 150});
  const std::vector<unsigned> want = {ControlEventTouchDown, ControlEventTouchDragExit, ControlEventTouchDragEnter,
                                      ControlEventTouchUpInside, ControlEventTouchDown, ControlEventTouchUpOutside};
  EXPECT_EQ(seen, want);
}

TEST_F(WindowTest, ActionOfAGoneOwnerIsSkippedAndDisabledControlPassesTouchesOn) {
  int below = 0, calls = 0;
  screen().addSubview(testing::countingControl(Rect(0, 0, 1024, 768), below));
  auto c = std::make_shared<Control>(Rect(0, 0, 100, 100));
  auto owner = std::make_shared<int>(0);
  // The control does not keep the owner alive; once the owner is gone, the action is skipped.
  c->addTarget(owner, ControlEventTouchUpInside, [&](Control&) { ++calls; });
  screen().addSubview(c);
  tap({50, 50});
  owner.reset();
  tap({50, 50});
  EXPECT_EQ(calls, 1);
  c->setEnabled(false);
  tap({50, 50});
  // Just the tap on the disabled control came through. The tap after the owner had gone was still
  // taken by the control, though no action ran.
  EXPECT_EQ(below, 1);
}

TEST_F(WindowTest, RootViewLiesInPortraitWindowCoordinates) {
  // The landscape root view is centred on the portrait window.
  EXPECT_EQ(root->view()->center(), Point(384, 512));
  // The window is 768 by 1024 and the root view keeps landscape bounds around the same centre, so
  // screen points and window points differ.
  EXPECT_EQ(root->view()->bounds(), Rect(0, 0, 1024, 768));
  EXPECT_EQ(window->screenSize(), Size(1024, 768));
  auto v = std::make_shared<View>(Rect(10, 20, 30, 40));
  screen().addSubview(v);
  // For a view in a window, a null target means window coordinates, which must agree with the
  // window's own conversion from the screen.
  const Point inWindow = v->convertPointToView({0, 0}, nullptr);
  EXPECT_EQ(window->windowPointFromScreen({10, 20}), inWindow);
}

// Handles the four touch calls itself, which ends their way up the responder chain, and notes the
// phase and the place in its own coordinates.
class TouchRecorder : public View {
 public:
  using View::View;
  std::vector<TouchPhase> phases;
  Point lastLocation;
  void touchesBegan(const TouchSet& t, const Event&) override { record(t); }
  void touchesMoved(const TouchSet& t, const Event&) override { record(t); }
  void touchesEnded(const TouchSet& t, const Event&) override { record(t); }
  void touchesCancelled(const TouchSet& t, const Event&) override { record(t); }

 private:
  void record(const TouchSet& t) {
    // Reads the first touch of the set, so the set must not be empty.
    phases.push_back(t.front()->phase());
    lastLocation = t.front()->locationInView(this);
  }
};

TEST_F(WindowTest, TouchesGoUpTheResponderChainToAViewThatHandlesThem) {
  auto recorder = std::make_shared<TouchRecorder>(Rect(100, 100, 300, 300));
  auto plain = std::make_shared<View>(Rect(10, 10, 50, 50));
  recorder->addSubview(plain);
  screen().addSubview(recorder);
  // Hits the plain view, which covers (110, 110) to (160, 160) and handles no touches, so the
  // recorder above it gets them.
  const int id = window->touchDown({120, 130});
  window->touchMove(id, {125, 135});
  window->touchCancel(id);
  const std::vector<TouchPhase> want = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Cancelled};
  EXPECT_EQ(recorder->phases, want);
  // (125, 135) less the recorder's origin of (100, 100), not less that of the view that was hit;
  // the cancel, which names no point, keeps the last place.
  EXPECT_EQ(recorder->lastLocation, Point(25, 35));
}

// The hosts redraw when the display generation grows: a setter given the
// value a view already has, or a view no window shows, must leave it.
TEST_F(WindowTest, SameValueSettersAndUnshownViewsMarkNothingForRedraw) {
  auto label = std::make_shared<Label>(Rect(10, 10, 100, 20));
  label->setText("一行");
  auto picture = std::make_shared<ImageView>(Rect(10, 40, 20, 20));
  const Image image = Image::blank(4, 4, Color::redColor());
  picture->setImage(image);
  auto button = std::make_shared<Button>(Rect(10, 70, 40, 20));
  root->view()->addSubview(label);
  root->view()->addSubview(picture);
  root->view()->addSubview(button);
  // Draws once, so that the cases start from views already shown.
  window->renderScreen();

  struct Case { const char* what; std::function<void()> change; bool marks; };
  // The order matters, as a case builds on the state left by those before it: the text under a
  // hidden view needs the hiding just before, and the picture in no window needs the removal. The
  // "same" cases repeat values the views were given above or have by default.
  const Case cases[] = {
      {"same hidden", [&] { label->setHidden(false); }, false},
      {"same alpha", [&] { label->setAlpha(1); }, false},
      {"same frame", [&] { label->setFrame(Rect(10, 10, 100, 20)); }, false},
      {"same background", [&] { label->setBackgroundColor(Color::whiteColor()); }, false},
      {"same clipping", [&] { label->setClipsToBounds(false); }, false},
      {"same text", [&] { label->setText("一行"); }, false},
      {"same text colour", [&] { label->setTextColor(Color::blackColor()); }, false},
      {"same font", [&] { label->setFont(Font::systemFontOfSize(17)); }, false},
      {"same picture", [&] { picture->setImage(image); }, false},
      {"same border", [&] { picture->layer().setBorderWidth(0); }, false},
      {"same enabled", [&] { button->setEnabled(true); }, false},
      {"same highlight", [&] { button->setHighlighted(false); }, false},
      {"new text", [&] { label->setText("两行"); }, true},
      {"hidden", [&] { label->setHidden(true); }, true},
      {"text under a hidden view", [&] { label->setText("看不见"); }, false},
      {"shown again", [&] { label->setHidden(false); }, true},
      {"removed", [&] { picture->removeFromSuperview(); }, true},
      {"picture of a view in no window", [&] { picture->setImage(Image::blank(2, 2)); }, false},
      {"added back", [&] { root->view()->addSubview(picture); }, true},
  };
  for (const Case& c : cases) {
    // Taken anew for a case, so that a mark left by an earlier change does not count.
    const uint64_t before = View::displayGeneration();
    c.change();
    EXPECT_EQ(View::displayGeneration() != before, c.marks) << c.what;
    // The generation counter and the redraw query must give the same answer.
    EXPECT_EQ(View::needsRedrawSince(before), c.marks) << c.what;
  }
}

}  // namespace
}  // namespace kes
