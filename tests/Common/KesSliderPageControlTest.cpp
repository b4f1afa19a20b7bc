/*
 * Exercises the page slider by calling its geometry and page methods directly and by sending
 * touches through the window. Both rest on one model: the pages share a ruler centred in the
 * control in equal stretches, and a 54-point-wide indicator stands over the middle of the current
 * page. While a finger is down the indicator follows it, with a mask and a bubble lying under the
 * control. The release settles the page and sends an event if it changed. Touches are written in
 * control coordinates and moved to the screen by the fixture, which works only for a control at
 * that fixed place.
 */
#include "Classes/Common/KesSliderPageControl.h"

#include "CommonUITestSupport.h"

namespace {

using commonui::ScreenTest;
using kes::Point;
using kes::Rect;

// The standard control, centred where the paged screens put it: its frame
// is (288, 724, 447, 44), so control x maps to screen x + 288.
class PageControlTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Half of 447 is 223.5, so the left edge would be 288.5; the control rounds it down to 288.
    // The offsets in onScreen depend on this centre.
    control = std::make_shared<KesSliderPageControl>(Point(512, 746));
    // The two counters tell a page change apart from a finished touch: a tap on the current page
    // raises only touchUps.
    control->addTarget(kes::ControlEventValueChanged, [this](kes::Control&) { ++changes; });
    control->addTarget(kes::ControlEventTouchUpInside, [this](kes::Control&) { ++touchUps; });
    screen().addSubview(control);
  }
  // The default height of 30 lies inside the 44-point control and on the indicator, which spans 8
  // to 44.
  static Point onScreen(double controlX, double controlY = 30) { return {288 + controlX, 724 + controlY}; }
  // The middle of page p's stretch of the ruler, in control x.
  double middleOfPage(int p) const {
    // With 10 pages the ruler starts at 148.5 and a step is 15, so page 4 has its middle at 148.5
    // + 15 * 3.5 = 201.
    return control->rulingScaleLeft() + control->pageStepLength() * (p - 0.5);
  }

  std::shared_ptr<KesSliderPageControl> control;
  int changes = 0;
  int touchUps = 0;
};

TEST_F(PageControlTest, StartsHiddenWithTwentyFivePagesAndShowsOnlyWithMoreThanOne) {
  EXPECT_EQ(control->frame(), Rect(288, 724, 447, 44));
  EXPECT_EQ(control->numberOfPages(), 25);
  EXPECT_EQ(control->currentPage(), 1);
  EXPECT_TRUE(control->isHidden());

  struct Case { int asked; int stored; bool hidden; };
  // Counts below 1 are stored as 1, and a single page hides the control, as there is nothing to
  // choose.
  const Case cases[] = {{0, 1, true}, {-3, 1, true}, {1, 1, true}, {2, 2, false}, {100, 100, false}};
  for (const auto& c : cases) {
    control->setNumberOfPages(c.asked);
    EXPECT_EQ(control->numberOfPages(), c.stored) << c.asked;
    EXPECT_EQ(control->isHidden(), c.hidden) << c.asked;
  }
}

TEST_F(PageControlTest, RulerGeometryFollowsThePageCount) {
  struct Case { int pages; int units; double left; double right; double step; };
  // A unit is 15 points wide and there are at most 25. Three pages take 45 points around the
  // middle 223.5, so 201 to 246. A hundred pages share the full 375 points, which leaves 3.75 for
  // each.
  const Case cases[] = {
      {1, 1, 216, 231, 15}, {3, 3, 201, 246, 15}, {25, 25, 36, 411, 15}, {100, 25, 36, 411, 3.75},
  };
  for (const auto& c : cases) {
    control->setNumberOfPages(c.pages);
    EXPECT_EQ(control->numberOfScaleUnit(), c.units) << c.pages;
    EXPECT_DOUBLE_EQ(control->rulingScaleLeft(), c.left) << c.pages;
    EXPECT_DOUBLE_EQ(control->rulingScaleRight(), c.right) << c.pages;
    EXPECT_DOUBLE_EQ(control->pageStepLength(), c.step) << c.pages;
  }
}

TEST_F(PageControlTest, WithAHundredPagesTheIndicatorSnapsToTheEndPagesCentres) {
  control->setNumberOfPages(100);
  // Page 1 has its middle at 36 + 1.875 = 37.875; less half the indicator's width, 27, that is
  // 10.875, which becomes 11.
  EXPECT_DOUBLE_EQ(control->newXPositionOfIndication(0), 11);       // centred on page 1
  // One point more than the resting place of page 100 below: 409.125 - 27 = 382.125 ends as 383
  // here but as 382 there.
  EXPECT_DOUBLE_EQ(control->newXPositionOfIndication(446), 383);    // centred on page 100
  EXPECT_DOUBLE_EQ(control->newXPositionOfIndication(201), 173);    // follows the finger between
  EXPECT_EQ(control->spliderRectWithPageIndex(1), Rect(11, 8, 54, 36));
  EXPECT_EQ(control->spliderRectWithPageIndex(100), Rect(382, 8, 54, 36));

  EXPECT_EQ(control->pageNumWithTouchPoint(10), 1);
  // 36 + 150 = 186 divides into exactly 40 steps and belongs to page 40; anything beyond it is
  // page 41.
  EXPECT_EQ(control->pageNumWithTouchPoint(36 + 3.75 * 40), 40);      // a page's right edge is its own
  EXPECT_EQ(control->pageNumWithTouchPoint(36 + 3.75 * 40 + 0.1), 41);
  EXPECT_EQ(control->pageNumWithTouchPoint(440), 100);
}

TEST_F(PageControlTest, CurrentPageIsAtLeastOneAndMayStandBeyondTheRuler) {
  control->setNumberOfPages(10);   // ruler 148.5 .. 298.5
  control->setCurrentPage(0, false);
  EXPECT_EQ(control->currentPage(), 1);
  // Page 0 became page 1, whose middle is 148.5 + 7.5 = 156; less 27 that is 129.
  EXPECT_EQ(control->sliderIndicator().frame(), Rect(129, 8, 54, 36));

  // The page is not limited to the count. Page 12 of 10 has its middle at 148.5 + 15 * 11.5 = 321,
  // past the ruler's end at 298.5.
  control->setCurrentPage(12, false);
  EXPECT_EQ(control->currentPage(), 12);
  EXPECT_GT(control->sliderIndicator().frame().x() + 27, control->rulingScaleRight());

  control->setCurrentPage(5);   // animated: the model frame is there at once, no event
  EXPECT_EQ(control->sliderIndicator().frame(), control->spliderRectWithPageIndex(5));
  EXPECT_EQ(changes, 0);
}

TEST_F(PageControlTest, IndicatorFaceFollowsTheDigitsOfThePage) {
  struct Case { int page; const char* picture; double gap; double width; };
  // Picture and label do not switch together: 9995 already has the five-digit picture, while its
  // label keeps the four-digit width of 28 until 10000.
  const Case cases[] = {
      {7, "indicator_1&2bit.png", 19, 16},   {99, "indicator_1&2bit.png", 19, 16},
      {100, "indicator_3bit.png", 16, 22},   {999, "indicator_3bit.png", 16, 22},
      {1000, "indicator_4bit.png", 13, 28},  {9990, "indicator_4bit.png", 13, 28},
      {9995, "indicator_5bit.png", 13, 28},  {10000, "indicator_5bit.png", 10, 34},
  };
  // Large enough for the highest page tested, so each indicator stands on the ruler.
  control->setNumberOfPages(20000);
  for (const auto& c : cases) {
    control->setCurrentPage(c.page, false);
    EXPECT_EQ(KesSliderPageControl::indicatorImageName(c.page, false), c.picture) << c.page;
    EXPECT_FALSE(control->sliderIndicator().imageForState(kes::ControlStateNormal).isNull()) << c.page;
    EXPECT_EQ(control->indicatorNumLabel().frame(), Rect(c.gap, 8, c.width, 15)) << c.page;
    EXPECT_EQ(control->indicatorNumLabel().text(), std::to_string(c.page));
    // Every label is centred on the indicator's middle.
    EXPECT_DOUBLE_EQ(c.gap + c.width / 2, 27) << c.page;
  }
}

TEST_F(PageControlTest, TapPicksThePageUnderTheFingerAndTellsOnlyOfAChange) {
  control->setNumberOfPages(10);
  tap(onScreen(middleOfPage(4)));
  EXPECT_EQ(control->currentPage(), 4);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(touchUps, 1);   // the base control's own event goes on too
  settle();
  EXPECT_EQ(control->sliderIndicator().frame(), control->spliderRectWithPageIndex(4));

  // The same page again, off its middle: no event, and the indicator
  // stands back on the page instead of where the finger was.
  tap(onScreen(middleOfPage(4) + 5));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(touchUps, 2);
  settle();
  EXPECT_EQ(control->sliderIndicator().frame(), control->spliderRectWithPageIndex(4));
  EXPECT_FALSE(control->indicatorNumLabel().isHidden());
}

TEST_F(PageControlTest, DragShowsMaskAndBubbleAboveTheIndicatorWhileTheFingerIsDown) {
  control->setNumberOfPages(10);
  const int id = press(onScreen(middleOfPage(2)));
  ASSERT_GE(id, 0);
  window->touchMove(id, onScreen(middleOfPage(7)));

  // These copies keep the mask and bubble alive after the control lets go of them, so their
  // missing parent can be checked after the release.
  auto mask = control->maskView();
  auto hint = control->hintView();
  ASSERT_TRUE(mask && hint);
  EXPECT_EQ(mask->superview(), &screen());
  EXPECT_EQ(mask->frame(), screen().bounds());
  EXPECT_DOUBLE_EQ(mask->alpha(), 0.4);
  const auto& siblings = screen().subviews();
  const auto at = [&](const kes::View* v) {
    // A view that is not among the siblings gets the index past the end, so it fails the
    // comparisons below instead of passing by accident.
    return std::find_if(siblings.begin(), siblings.end(), [v](auto& s) { return s.get() == v; }) - siblings.begin();
  };
  EXPECT_LT(at(mask.get()), at(control.get()));   // both lie under the control
  EXPECT_LT(at(hint.get()), at(control.get()));
  EXPECT_EQ(hint->currentTitle(), "7");
  EXPECT_FALSE(hint->isUserInteractionEnabled());
  // Centred above the indicator: indicator middle at middleOfPage(7) - 1.
  const double indicatorMiddle = middleOfPage(7) - 1;
  // Page 7 has its middle at 246, so the indicator's is 245 and x is 288 + 245 - 24 + 1 = 510.
  EXPECT_EQ(hint->frame(), Rect(std::floor(288 + indicatorMiddle - 24) + 1, 768 - 83, 48, 50));
  EXPECT_TRUE(control->indicatorNumLabel().isHidden());

  // Going up, the mask fades away.
  window->touchMove(id, onScreen(middleOfPage(7), -190));
  // At 190 points above the control the mask has half its 0.4 left; at 400 it stops at 0.
  EXPECT_NEAR(mask->alpha(), 0.2, 1e-9);
  window->touchMove(id, onScreen(middleOfPage(7), -400));
  EXPECT_DOUBLE_EQ(mask->alpha(), 0);

  // The finger has to come back near the control before the release, or the page would not change.
  window->touchMove(id, onScreen(middleOfPage(7), 20));
  window->touchUp(id, onScreen(middleOfPage(7), 20));
  EXPECT_EQ(control->currentPage(), 7);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(control->maskView(), nullptr);
  EXPECT_EQ(mask->superview(), nullptr);
  EXPECT_EQ(hint->superview(), nullptr);
  EXPECT_FALSE(control->indicatorNumLabel().isHidden());
}

TEST_F(PageControlTest, ReleaseAboveOrBelowTheControlRestoresThePageWithoutEvent) {
  control->setNumberOfPages(10);
  control->setCurrentPage(3, false);
  struct Case { double releaseY; bool cancels; };
  // Releases from 30 points above the control down to its lower edge at 44 count, both limits
  // included; one point further on either side cancels.
  const Case cases[] = {{-31, true}, {-30, false}, {45, true}, {44, false}};
  for (const auto& c : cases) {
    control->setCurrentPage(3, false);
    // Setting the page from code sends no event, so the count starts at zero for each drag.
    changes = 0;
    drag(onScreen(middleOfPage(3)), {onScreen(middleOfPage(8))}, onScreen(middleOfPage(8), c.releaseY));
    EXPECT_EQ(control->currentPage(), c.cancels ? 3 : 8) << c.releaseY;
    EXPECT_EQ(changes, c.cancels ? 0 : 1) << c.releaseY;
    settle();
    EXPECT_EQ(control->sliderIndicator().frame(), control->spliderRectWithPageIndex(control->currentPage()));
  }
}

TEST_F(PageControlTest, TouchesFarBesideAShortRulerPickTheEndPages) {
  control->setNumberOfPages(3);   // ruler 201 .. 246
  control->setCurrentPage(2, false);
  tap(onScreen(100));   // more than 40 points left: nothing moves, release picks page 1
  EXPECT_EQ(control->currentPage(), 1);
  EXPECT_EQ(changes, 1);
  // 154 points right of the ruler's end, this picks the last page in the same way.
  tap(onScreen(400));
  EXPECT_EQ(control->currentPage(), 3);
  EXPECT_EQ(changes, 2);
}

TEST_F(PageControlTest, HintSwitchOffLeavesTheBubbleEmptyAndHidden) {
  control->setNumberOfPages(10);
  control->setNeedShowHint(false);
  const int id = press(onScreen(middleOfPage(5)));
  window->touchMove(id, onScreen(middleOfPage(6)));
  auto hint = control->hintView();
  // The bubble is still created when hints are off, so its existence does not tell whether the
  // user sees one.
  ASSERT_TRUE(hint);
  EXPECT_TRUE(hint->isHidden());
  EXPECT_EQ(hint->currentTitle(), "");
  window->touchUp(id, onScreen(middleOfPage(6)));
  EXPECT_EQ(control->currentPage(), 6);
}

TEST_F(PageControlTest, ScreenshotShowsRulerAndNumberedIndicator) {
  screen().setBackgroundColor(kes::Color::colorWithWhite(0.8, 1));
  control->setNumberOfPages(10);
  control->setCurrentPage(7, false);
  // The two extra controls are there for the picture: a five-digit indicator and a very short
  // ruler. Their rows are clear of the pixels checked below.
  auto many = std::make_shared<KesSliderPageControl>(Point(512, 600));
  many->setNumberOfPages(12000);
  many->setCurrentPage(9995, false);
  screen().addSubview(many);
  auto few = std::make_shared<KesSliderPageControl>(Point(512, 450));
  few->setNumberOfPages(2);
  screen().addSubview(few);
  const kes::Image shot = shoot("page-control");

  const kes::Color grey = kes::Color::colorWithWhite(0.8, 1);
  // Ten units of ruler under the control at y 743..750, nothing beside them.
  EXPECT_GT(commonui::pixelsUnlike(shot, Rect(288 + 149, 743, 150, 7), grey), 150);
  // The ruler starts at 148.5 and the indicator covers 219 to 273, so the first 120 points must
  // show bare background.
  EXPECT_EQ(commonui::pixelsUnlike(shot, Rect(288, 743, 120, 7), grey), 0);
  // The indicator over page 7 is drawn with its white number inside.
  const Rect indicator = control->sliderIndicator().frame().offsetBy(288, 724);
  EXPECT_GT(commonui::pixelsUnlike(shot, indicator, grey), 300);
  int white = 0;   // the face is orange: only the number is light in blue
  // The loop covers the label's place for one or two digits: 19 from the left, 8 from the top, 16
  // wide and 15 high.
  for (int y = indicator.y() + 8; y < indicator.y() + 23; ++y)
    for (int x = indicator.x() + 19; x < indicator.x() + 35; ++x)
      if (shot.pixelAt(x, y).blue > 0.6) ++white;
  EXPECT_GT(white, 8);
}

}  // namespace
