/*
 * Checks the small parts that screens share: a navigation bar, an empty-state view, a line view
 * and a base view controller. The bar and the empty-state view are read twice, first through the
 * frames, fonts and colours of the live views, then in a drawn picture by measuring where pixels
 * differ from the colour around them. The line and the controller do without the ScreenTest
 * fixture, and the controller is watched through the log, whose sink is swapped during its test.
 */
#include "Classes/Common/BaseViewController.h"
#include "Classes/Common/LineControl.h"
#include "Classes/Common/NavigationView.h"
#include "Classes/Common/NoVideoView.h"
#include "CommonUITestSupport.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Graphics/Font.h"

namespace {

using commonui::ScreenTest;
using kes::Rect;

using SharedPartsTest = ScreenTest;

const kes::Color kBarTitleGrey = kes::Color::rgb255(48, 48, 48);

TEST_F(SharedPartsTest, NavigationBarLayoutAndBackButton) {
  auto bar = std::make_shared<NavigationView>("nb_bg100.png");
  EXPECT_EQ(bar->frame(), Rect(0, 0, 1024, 49));
  EXPECT_FALSE(bar->imgBk.isNull());
  EXPECT_EQ(bar->labelTitle->frame(), Rect(0, -2, 1024, 49));
  EXPECT_EQ(bar->labelTitle->font(), kes::Font::fontWithName("HelveticaNeue", 20));
  EXPECT_EQ(bar->labelTitle->textAlignment(), kes::TextAlignment::Center);
  EXPECT_EQ(bar->btnBack, nullptr);
  bar->addBackBtnTarget({}, [](kes::Control&) {}, kes::ControlEventTouchUpInside);   // no button yet: ignored

  bar->initBackButton(Rect(0, 0, 80, 46), "nb_back.png", "nb_back_press.png");
  ASSERT_TRUE(bar->btnBack);
  EXPECT_TRUE(bar->btnBack->isExclusiveTouch());
  EXPECT_FALSE(bar->btnBack->backgroundImageForState(kes::ControlStateNormal).isNull());
  EXPECT_FALSE(bar->btnBack->backgroundImageForState(kes::ControlStateHighlighted).isNull());
  int backs = 0;
  auto owner = std::make_shared<int>(0);
  bar->addBackBtnTarget(owner, [&](kes::Control&) { ++backs; }, kes::ControlEventTouchUpInside);
  screen().addSubview(bar);
  // (40, 23) is the middle of the 80 by 46 button, whose frame starts at the corner of the bar and
  // of the screen.
  tap({40, 23});
  EXPECT_EQ(backs, 1);

  bar->setBlackColorLowVersion();
  EXPECT_DOUBLE_EQ(bar->alpha(), 0.7);
  EXPECT_TRUE(bar->backgroundColor().isClear());
}

TEST_F(SharedPartsTest, NavigationBarScreenshotShowsTheCentredChineseTitle) {
  screen().setBackgroundColor(kes::Color::whiteColor());
  auto bar = std::make_shared<NavigationView>("nb_bg100.png");
  bar->initBackButton(Rect(0, 0, 80, 46), "nb_back.png", "nb_back_press.png");
  bar->setTitle("即将为您播放 第12集", kBarTitleGrey);
  screen().addSubview(bar);
  const kes::Image shot = shoot("navigation-view");

  // One pixel of bare bar, left of the title, is the colour that ink is judged against. A centred
  // title reaches x 300 only when it is wider than 424 points: 2 * (512 - 300).
  const kes::Color barFace = shot.pixelAt(300, 20);
  EXPECT_LT(barFace.red, 0.999);   // the background picture is drawn, not the white screen
  // Above the bar picture's bottom rule (rows 47 and 48).
  const Rect ink = commonui::inkBounds(shot, Rect(100, 0, 824, 47), barFace, 0.6);
  // The strip runs from x 100 to 924, so its own middle is 512 and the button, which ends at 80,
  // stays out of it. The width is asserted first because the middle of an empty rectangle would
  // say nothing.
  ASSERT_GT(ink.width(), 120);
  EXPECT_NEAR(ink.midX(), 512, 3);
  EXPECT_GT(ink.minY(), 2);
  EXPECT_LT(ink.maxY(), 45);
  EXPECT_GT(commonui::pixelsUnlike(shot, Rect(15, 8, 30, 30), barFace, 0.6), 20);   // the back arrow
}

TEST_F(SharedPartsTest, EmptyStateViewsOfHistoryAndDownloads) {
  screen().setBackgroundColor(kes::Color::colorWithWhite(0.9, 1));
  auto history = std::make_shared<NoVideoView>(Rect(150, 200, 240, 240), true);
  auto downloads = std::make_shared<NoVideoView>(Rect(600, 200, 240, 240), false);
  screen().addSubview(history);
  screen().addSubview(downloads);

  struct Case { std::shared_ptr<NoVideoView> view; const char* text; };
  for (const Case& c : {Case{history, "暂无观看记录"}, Case{downloads, "暂无下载影片"}}) {
    EXPECT_EQ(c.view->noVideoImageView->frame(), Rect(31, 14, 178, 166));
    EXPECT_FALSE(c.view->noVideoImageView->image().isNull());
    ASSERT_EQ(c.view->subviews().size(), 2u);
    auto label = std::dynamic_pointer_cast<kes::Label>(c.view->subviews()[1]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->frame(), Rect(31, 201, 178, 26));
    EXPECT_EQ(label->font(), kes::Font::fontWithName("HelveticaNeue", 25));
    EXPECT_EQ(label->textColor(), kes::Color::rgb255(140, 140, 140));
  }
  EXPECT_FALSE(history->noVideoImageView->image().sharesPixelsWith(downloads->noVideoImageView->image()));

  const kes::Image shot = shoot("no-video-view");
  const kes::Color back = kes::Color::colorWithWhite(0.9, 1);
  for (const auto& view : {history, downloads}) {
    // The label's frame (31, 201, 178, 26) with two points more above and below, moved to screen
    // points. For the history view that is x 150 + 31 = 181 and y 200 + 199 = 399.
    const Rect text = Rect(31, 199, 178, 30).offsetBy(view->frame().x(), view->frame().y());
    const Rect ink = commonui::inkBounds(shot, text, back, 0.5);
    ASSERT_GT(ink.width(), 100);
    EXPECT_NEAR(ink.midX(), text.midX(), 3);
    EXPECT_GT(ink.minY(), text.minY());     // five characters fit the label whole
    EXPECT_LT(ink.maxY(), text.maxY());
    EXPECT_GT(ink.minX(), text.minX());
    EXPECT_GT(commonui::pixelsUnlike(shot, Rect(31, 14, 178, 166).offsetBy(view->frame().x(), view->frame().y()),
                                     back, 0.3),
              2000);
  }
}

TEST(LineControl, FrameStartsAtTheLeftEndAndKeepsBothEndsInside) {
  struct Case { kes::Point begin, end; double width; Rect frame; kes::Point left, right; };
  // The frame starts half the line width above the higher end: 20 - 4 / 2 = 18. The ends are kept
  // in the frame's own points, so y 20 becomes 2 and y 60 becomes 42, and the height is one more
  // than the larger, 43. In the upright row 10 - 1 = 9 and 90 - 9 = 81, which gives 82; the frame
  // is then as wide as the line, 2.
  const Case cases[] = {
      {{10, 20}, {110, 60}, 4, {10, 18, 100, 43}, {0, 2}, {100, 42}},
      {{110, 60}, {10, 20}, 4, {10, 18, 100, 43}, {0, 2}, {100, 42}},   // ends given right to left
      {{50, 10}, {50, 90}, 2, {50, 9, 2, 82}, {0, 81}, {0, 1}},         // equal x: the end point is left
      {{10, 60}, {110, 20}, 4, {10, 18, 100, 43}, {0, 42}, {100, 2}},   // rising to the right
  };
  for (const auto& c : cases) {
    LineControl line(c.begin, c.end, c.width, kes::Color::redColor());
    EXPECT_EQ(line.frame(), c.frame);
    EXPECT_EQ(line.leftPoint, c.left);
    EXPECT_EQ(line.rightPoint, c.right);
    EXPECT_EQ(line.backgroundColor(), kes::Color::grayColor());
    for (kes::Point end : {line.leftPoint, line.rightPoint})
      EXPECT_TRUE(end.y >= 0 && end.y <= line.bounds().height()) << end.x << "," << end.y;
  }
}

// A subclass of its own lets the log show that the name comes from the object's real class, not
// from the base.
class SampleScreen : public BaseViewController {};

TEST(BaseViewController, ReleasingTheViewLogsTheScreensClass) {
  std::vector<std::string> lines;
  auto old = kes::Log::setSink([&](const std::string& line) { lines.push_back(line); });
  auto controller = std::make_shared<SampleScreen>();
  controller->view();
  controller->uiDataRelase();
  EXPECT_FALSE(controller->isViewLoaded());
  EXPECT_NE(controller->view().get(), nullptr);   // loads again when asked
  controller->logicDataRelase();
  // The sink holds a reference to the local lines, so the old one goes back before the ASSERT
  // below, which can leave the test early.
  kes::Log::setSink(old);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "(anonymous namespace)::SampleScreen BaseViewController    uiDataRelase  ");
  EXPECT_EQ(lines[1], "(anonymous namespace)::SampleScreen BaseViewController    logicDataRelase  ");
}

}  // namespace
