// The settings panel over the main screen: sliding in and out, the row
// list's pages sliding inside it, the one-button-at-a-time rule, and a new
// panel on each opening.
#include "tests/UI/Setting/SettingsPanelSupport.h"

namespace settingstest {
namespace {

using Panel = PanelTest;

// Opens the settings panel over a main screen, touches it at fixed screen points and reads frames,
// alphas and superviews as the virtual clock moves the slides along. Opening has a fixed order:
// init, super view, dismiss button, then the panel's own view on top. From the row list a press
// brings in the feedback or the about page, the back button returns to the rows, and the completed
// button or the darkened area closes everything. Controllers and views are held in local pointers
// where a test must look at them after the panel has let them go.
TEST_F(Panel, SlidesUpOverTheDarkenedScreenAndAwayAgain) {
  struct Case {
    const char* name;
    kes::Point closer;
  };
  const Case cases[] = {{"完成", kCompleted}, {"the darkened area", kDimmedArea}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted before opening, so that a dismiss button or panel view left behind shows up as a
    // higher count at the end.
    const size_t mainScreenViews = mainScreen->view()->subviews().size();
    settings = std::make_shared<SettingViewController>();
    settings->init();
    EXPECT_EQ(settings->view()->frame(), SettingViewController::hiddenPanelFrame());
    settings->setSuperView(mainScreen->view());
    // Made after the super view is set, because it is added there, and before the panel's view, so
    // that it lies below the panel and doesn't take its taps.
    settings->createDismissButton();
    mainScreen->view()->addSubview(settings->view());
    auto dim = settings->dismissButton;
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->superview(), mainScreen->view().get());
    EXPECT_EQ(dim->frame(), kes::Rect(0, 0, 1024, 768));
    EXPECT_EQ(dim->tag(), SettingViewController::kDismissButtonTag);
    // Partway through the fade the alpha on screen must lie strictly between the ends, which a
    // jump straight to the final colour would fail. The next step brings the total to 0.35 s, when
    // the slide is over.
    kes::RunLoop::main().advance(0.15);
    EXPECT_GT(dim->presentationBackgroundColor().alpha, 0.05);
    EXPECT_LT(dim->presentationBackgroundColor().alpha, 0.65);
    kes::RunLoop::main().advance(0.2);
    EXPECT_EQ(settings->view()->frame(), SettingViewController::shownPanelFrame());
    EXPECT_NEAR(dim->backgroundColor().alpha, SettingViewController::kDimmedAlpha, 1e-9);
    if (c.closer == kCompleted) screenshot("settings-rows.png");

    tap(c.closer);
    kes::RunLoop::main().advance(0.35);
    EXPECT_FALSE(dim->superview());
    EXPECT_FALSE(settings->isViewLoaded()) << "the panel's view is let go";
    EXPECT_EQ(mainScreen->view()->subviews().size(), mainScreenViews) << "only the main screen's own views are left";
  }
}

TEST_F(Panel, RowsSlideTheirPagesInAndTheBackButtonsSlideThemOut) {
  openPanel();
  tap(kFeedBackRow);
  kes::RunLoop::main().advance(0.35);
  ASSERT_TRUE(feedBackPage());
  EXPECT_EQ(settings->settingView->frame(), SettingViewController::settingViewMovedOutFrame());
  EXPECT_EQ(settings->settingTitleView->alpha(), 0);
  EXPECT_EQ(settings->feedbackView->superview(), settings->view().get());
  EXPECT_EQ(settings->feedbackView->frame(), SettingViewController::pageShownFrame());
  EXPECT_EQ(feedBackPage()->titleView->alpha(), 1);

  auto firstPage = feedBackPage();
  tap(kBack);
  kes::RunLoop::main().advance(0.35);
  EXPECT_EQ(settings->settingView->frame(), SettingViewController::settingViewShownFrame());
  EXPECT_EQ(settings->settingTitleView->alpha(), 1);
  // The two holders end differently: this one is taken out of the panel, while the about holder
  // below stays in it, outside the shown area.
  EXPECT_FALSE(settings->feedbackView->superview()) << "the feedback holder leaves the panel";
  EXPECT_EQ(firstPage->titleView->alpha(), 0);

  tap(kAboutRow);
  kes::RunLoop::main().advance(0.35);
  ASSERT_TRUE(settings->aboutViewController);
  EXPECT_EQ(settings->aboutView->frame(), SettingViewController::pageShownFrame());
  screenshot("settings-about.png");
  tap(kBack);
  kes::RunLoop::main().advance(0.35);
  EXPECT_EQ(settings->aboutView->superview(), settings->view().get()) << "the about holder stays, parked";
  EXPECT_EQ(settings->aboutView->frame(), SettingViewController::pageParkedFrame());

  tap(kFeedBackRow);
  kes::RunLoop::main().advance(0.35);
  // The page object outlives its trip out of the panel, so its state can last until the panel
  // closes.
  EXPECT_EQ(feedBackPage(), firstPage) << "the feedback page is kept within one opening";
}

TEST_F(Panel, ADarkenedAreaTapClosesThePanelFromAPage) {
  openPanel();
  tap(kAboutRow);
  settle();
  auto dim = settings->dismissButton;
  tap(kDimmedArea);
  settle();
  EXPECT_FALSE(dim->superview());
  EXPECT_FALSE(settings->isViewLoaded());
}

TEST_F(Panel, OneButtonAtATime) {
  openPanel();
  auto& feedBack = *settings->buttonFeedBack;
  auto& about = *settings->buttonAbout;
  auto& done = *settings->buttonCompleted;
  auto allEnabled = [&] { return feedBack.isEnabled() && about.isEnabled() && done.isEnabled(); };

  // Pressed and slid off: the others come back.
  const int finger = window->touchDown(kFeedBackRow);
  // The pressed button stays enabled, as disabling it would cut off its own touch; the other two
  // are locked until the press ends.
  EXPECT_TRUE(feedBack.isEnabled());
  EXPECT_FALSE(about.isEnabled());
  EXPECT_FALSE(done.isEnabled());
  // The release is far below the row, so no page opens, yet the lock must still be lifted.
  window->touchMove(finger, {512, 400});
  window->touchUp(finger, {512, 400});
  EXPECT_TRUE(allEnabled());
  EXPECT_FALSE(feedBackPage());

  // A touch taken away (the application leaves the foreground) ends the press too.
  window->touchDown(kAboutRow);
  EXPECT_FALSE(feedBack.isEnabled());
  window->cancelAllTouches();
  EXPECT_TRUE(allEnabled());

  // Two fingers on two rows: at most one page opens.
  const int first = window->touchDown(kFeedBackRow);
  const int second = window->touchDown(kAboutRow);
  window->touchUp(first, kFeedBackRow);
  // The second finger lands on a disabled button and may get no touch; a negative id must not be
  // released.
  if (second >= 0) window->touchUp(second, kAboutRow);
  settle();
  EXPECT_TRUE(feedBackPage());
  EXPECT_FALSE(settings->aboutViewController);

  // Presses reaching the panel in any order still show one page.
  openPanel();
  // Direct calls go round the disabled state of the buttons, so the panel itself must refuse the
  // second press. The first one wins: about opens and feedback stays out.
  settings->pressButtonAction(*settings->buttonAbout);
  settings->pressButtonAction(*settings->buttonFeedBack);
  settle();
  EXPECT_TRUE(settings->aboutViewController);
  EXPECT_FALSE(feedBackPage());
  EXPECT_FALSE(settings->feedbackView->superview());
}

TEST_F(Panel, EachOpeningStartsAfresh) {
  openPanel();
  tap(kFeedBackRow);
  settle();
  tap(kProblemBox);
  app->sendText("写了一半");
  // Holding the old controller and page keeps their memory in use. If they were freed, the new
  // objects could get the same addresses and the inequality checks would fail by chance.
  auto earlier = settings;
  auto earlierPage = feedBackPage();
  tap(kDimmedArea);
  settle();
  EXPECT_FALSE(earlierPage->feedBackView->problemDescriptionTextView->isFirstResponder()) << "the keyboard went";

  openPanel();
  EXPECT_NE(settings, earlier);
  tap(kFeedBackRow);
  settle();
  EXPECT_NE(feedBackPage(), earlierPage);
  // The half-written text belonged to the earlier page and must not reappear in the new form.
  EXPECT_EQ(form()->problemDescriptionTextView->text(), "");
}

}  // namespace
}  // namespace settingstest
