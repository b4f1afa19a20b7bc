/*
 * Shows alert views in a window, taps them at screen points and compares the delegate's calls with
 * the expected order. The recorder notes each call as text, and the fixture turns a button index
 * into the point where a tap hits it. Several tests let go of their own references and watch
 * through weak pointers, because a shown alert is kept by its window and must neither vanish early
 * nor stay behind. The recorder's list is not cleared within a test, so it holds everything since
 * the start.
 */
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/Button.h"

namespace kes {
namespace {

struct AlertRecorder : AlertViewDelegate {
  std::vector<std::string> calls;
  void alertViewClickedButtonAtIndex(AlertView&, int i) override { calls.push_back("clicked " + std::to_string(i)); }
  void alertViewWillDismissWithButtonIndex(AlertView&, int i) override { calls.push_back("will " + std::to_string(i)); }
  void alertViewDidDismissWithButtonIndex(AlertView&, int i) override { calls.push_back("did " + std::to_string(i)); }
};

class AlertViewTest : public testing::ControlsTest {
 protected:
  // The centre of a shown button, in screen points.
  Point centreOf(const AlertView& alert, int index) {
    // The button's bounds are in its own coordinates and have to be converted to the screen's. The
    // alert must be on screen at this moment, so callers take the point before any dismissal.
    const auto button = alert.buttonAtIndex(index);
    const Rect r = button->convertRectToView(button->bounds(), &screen());
    return r.center();
  }
  std::shared_ptr<AlertRecorder> recorder = std::make_shared<AlertRecorder>();
};

TEST_F(AlertViewTest, TheCancelButtonIsIndexZeroAndTheOthersFollow) {
  auto alert = std::make_shared<AlertView>(std::nullopt, "如果您喜欢岚舟，去AppStore给一个好评吧!", recorder,
                                           "取消", std::vector<std::string>{"给好评", "不再提示"});
  EXPECT_EQ(alert->numberOfButtons(), 3);
  EXPECT_EQ(alert->cancelButtonIndex(), 0);
  EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(2), "不再提示");

  auto plain = std::make_shared<AlertView>("", "msg", recorder, std::nullopt, std::vector<std::string>{"a"});
  // Without a cancel button the index is -1 and the other buttons start at 0 instead of 1.
  EXPECT_EQ(plain->cancelButtonIndex(), -1);
  EXPECT_EQ(plain->firstOtherButtonIndex(), 0);
}

// An alert never dismissed goes with its window: the window holds the mask,
// the mask holds the alert, and nothing holds them back.
TEST_F(AlertViewTest, AnAlertNeverDismissedGoesWithItsWindow) {
  std::weak_ptr<AlertView> alert;
  std::weak_ptr<View> mask;
  {
    auto shown = std::make_shared<AlertView>("", "网络连接失败", recorder, "确定", std::vector<std::string>{});
    shown->show();
    alert = shown;
    // Taken while the alert is shown, as the mask is its superview only then.
    mask = shown->superview()->shared_from_this();
  }
  // The pointers from lock() are temporary and gone after this statement, so they do not keep the
  // alert alive for the checks below.
  ASSERT_TRUE(alert.lock() && alert.lock()->isVisible());
  // The fixture holds both the window and its root controller, and both have to go before the
  // views can.
  window.reset();
  root.reset();
  EXPECT_TRUE(mask.expired());
  EXPECT_TRUE(alert.expired());
}

TEST_F(AlertViewTest, ATapOverTheScreenTellsTheIndexAndDismisses) {
  int behind = 0;
  // Fills the screen behind the alert, so any tap the mask lets through raises the count.
  auto under = std::make_shared<Button>(Rect(0, 0, 1024, 768));
  under->addTarget(ControlEventTouchUpInside, [&](Control&) { ++behind; });
  screen().addSubview(under);

  std::weak_ptr<AlertView> watch;
  {
    auto alert = std::make_shared<AlertView>("", "您确定要清空观看历史么？", recorder, "取消",
                                             std::vector<std::string>{"清空"});
    alert->show();
    watch = alert;
  }
  auto alert = watch.lock();
  ASSERT_TRUE(alert && alert->isVisible());   // the window keeps a shown alert
  tap({5, 5});                                // the mask takes touches outside the box
  EXPECT_EQ(behind, 0);
  EXPECT_TRUE(recorder->calls.empty());

  tap(centreOf(*alert, 1));
  // A tap reports the click first, then the start and the end of the dismissal, each with the same
  // index.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clicked 1", "will 1", "did 1"}));
  EXPECT_FALSE(alert->isVisible());
  // The test's own reference has to go first; only then does the weak pointer show whether the
  // window let go as well.
  alert.reset();
  EXPECT_TRUE(watch.expired());
  // The same point as before now reaches the button behind, so the mask has gone with the alert.
  tap({5, 5});
  EXPECT_EQ(behind, 1);
}

TEST_F(AlertViewTest, ADelegateThatIsGoneBeforeTheTapHearsNothing) {
  auto alert = std::make_shared<AlertView>("", "视频播放失败，先看看其他的吧", recorder, "确定",
                                           std::vector<std::string>{});
  alert->show();
  const Point ok = centreOf(*alert, 0);
  std::weak_ptr<AlertRecorder> gone = recorder;
  // The test's only reference. That the recorder dies here shows the alert does not keep its
  // delegate alive.
  recorder.reset();
  ASSERT_TRUE(gone.expired());
  tap(ok);
  // The dismissal goes through although there is nobody left to tell.
  EXPECT_FALSE(alert->isVisible());
}

TEST_F(AlertViewTest, DismissByCodeSkipsTheClickAndNoTitleIsShorterThanAnEmptyOne) {
  auto titled = std::make_shared<AlertView>("", "m", recorder, "确定", std::vector<std::string>{});
  auto untitled = std::make_shared<AlertView>(std::nullopt, "m", recorder, "确定", std::vector<std::string>{});
  titled->show();
  untitled->show();
  // An empty title still takes up its room, while nullopt takes none.
  EXPECT_GT(titled->bounds().height(), untitled->bounds().height());
  untitled->dismissWithClickedButtonIndex(0, true);
  // Nobody pressed a button, so "clicked" is missing and only the dismissal is reported.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"will 0", "did 0"}));
  EXPECT_TRUE(titled->isVisible());
  titled->dismissWithClickedButtonIndex(0, false);
}

}  // namespace
}  // namespace kes
