/*
 * Drives a control that puts two views on the screen it is given: a row of dots for a group of up
 * to ten pages, and a numbered marker laid over the dot of the chosen page. A table of counts and
 * pages checks the two against each other, and a screenshot checks that they are drawn.
 */
#include "Classes/Common/UIPageControlCustom.h"

#include "CommonUITestSupport.h"

namespace {

using commonui::ScreenTest;
using kes::Rect;

using PageDotsTest = ScreenTest;

TEST_F(PageDotsTest, PagesGoInGroupsOfTenWithTheMarkerOnTheCurrentDot) {
  UIPageControlCustom dots(Rect(312, 700, 400, 36), screen());
  ASSERT_EQ(dots.pageControl()->superview(), &screen());
  ASSERT_EQ(dots.numPageCtl()->superview(), &screen());
  EXPECT_TRUE(dots.numPageCtl()->isHidden());

  struct Case { int count; int page; bool shown; int dotCount; int place; };
  const Case cases[] = {
      {25, 0, true, 10, 0},  {25, 9, true, 10, 9},  {25, 10, true, 10, 0}, {25, 19, true, 10, 9},
      {25, 20, true, 5, 0},  {25, 24, true, 5, 4},  {3, 2, true, 3, 2},    {11, 10, true, 1, 0},
      {25, 25, false, 0, 0}, {25, -1, false, 0, 0}, {1, 0, false, 0, 0},
  };
  // Page 24 of 25 is in the group starting at 20, so 25 - 20 = 5 dots remain and the place is 24 -
  // 20 = 4. A page outside the count, or a single page, hides both views. One object serves the
  // whole table, so a row starts from the state the last one left.
  for (const auto& c : cases) {
    dots.setPageCount(c.count);
    dots.setSelPage(c.page);
    const std::string where = std::to_string(c.page) + " of " + std::to_string(c.count);
    EXPECT_EQ(!dots.pageControl()->isHidden(), c.shown) << where;
    EXPECT_EQ(!dots.numPageCtl()->isHidden(), c.shown) << where;
    if (!c.shown) continue;
    EXPECT_EQ(dots.pageControl()->numberOfPages(), c.dotCount) << where;
    EXPECT_EQ(dots.pageControl()->currentPage(), c.place) << where;
    EXPECT_EQ(dots.numPageCtl()->number(), c.page) << where;
    // The marker stands on the very dot the page control drew for the page.
    const auto& dot = dots.pageControl()->dots().at(c.place);
    // The marker's centre is in screen points, so the dot's centre is converted before the two are
    // compared.
    const kes::Point dotCentre = dot->convertPointToView(dot->bounds().center(), &screen());
    EXPECT_NEAR(dots.numPageCtl()->center().x, dotCentre.x, 0.01) << where;
    EXPECT_NEAR(dots.numPageCtl()->center().y, dotCentre.y, 0.01) << where;
    // Even the current dot keeps the unactive picture, for the marker covers it.
    for (const auto& d : dots.pageControl()->dots())
      EXPECT_TRUE(d->image().sharesPixelsWith(kes::Image::imageNamed("unactive.png"))) << where;
  }
}

TEST_F(PageDotsTest, ScreenshotShowsDotsAndTheNumberedMarker) {
  screen().setBackgroundColor(kes::Color::colorWithWhite(0.15, 1));
  UIPageControlCustom dots(Rect(312, 700, 400, 36), screen());
  dots.setPageCount(25);
  dots.setSelPage(13);
  const kes::Image shot = shoot("page-dots");
  const kes::Color dark = kes::Color::colorWithWhite(0.15, 1);
  const kes::Rect marker = dots.numPageCtl()->frame();
  EXPECT_GT(commonui::pixelsUnlike(shot, marker, dark), 100);   // the grey disc with "14"
  EXPECT_GT(commonui::pixelsUnlike(shot, Rect(312, 700, 400, 36), dark), 10 * 30);
}

}  // namespace
