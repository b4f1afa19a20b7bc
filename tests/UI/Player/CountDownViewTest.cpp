// The advert countdown on the virtual clock: its text, pause and resume, and
// what it tells its delegate.
#include "Classes/UI/Player/CountDownView.h"
#include "tests/support/VirtualClockTest.h"

namespace {

using namespace kes;

// Counts the begins and keeps each stop as a pair of reason and seconds used, so a test can check
// both how often the view reported and with what values.
struct Listener : CountDownViewDelegate {
  int begins = 0;
  std::vector<std::pair<int, double>> stops;
  std::vector<double> ticks;
  void didCountDownBegin(CountDownView&) override { ++begins; }
  void didCountDownStoped(CountDownView&, int reason, double used) override { stops.emplace_back(reason, used); }
  void didCountDownTimeChanged(CountDownView&, double elapsed) override { ticks.push_back(elapsed); }
};

class CountDownViewTest : public kes::testing::VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    view = CountDownView::loadViewFromNib();
    view->delegate = listener;
  }
  std::string text() const { return view->timeLabel()->text(); }

  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
  std::shared_ptr<CountDownView> view;
};

TEST_F(CountDownViewTest, CountsWholeSecondsLeftDownToZeroAndReportsRunningOut) {
  EXPECT_EQ(view->frame().size, CountDownView::countDownViewSize());
  ASSERT_TRUE(view->startWtihDuration(15, 0.2));
  EXPECT_EQ(listener->begins, 1);
  EXPECT_EQ(text(), " 15 ");
  EXPECT_FALSE(view->startWtihDuration(15, 0.2)) << "already running";
  // One tick of 0.2 s has passed and about 14.8 s are left, still shown as 15 where cutting off
  // the fraction would give 14. At 1.01 s about 14 s are left.
  RunLoop::main().advance(0.21);
  EXPECT_EQ(text(), " 15 ");
  RunLoop::main().advance(0.8);
  EXPECT_EQ(text(), " 14 ");
  RunLoop::main().advance(13.0);
  EXPECT_EQ(text(), " 01 ");
  RunLoop::main().advance(1.0);
  EXPECT_EQ(text(), " 00 ");
  ASSERT_EQ(listener->stops.size(), 1u);
  // The time used is the duration itself, 15.0, although the clock has moved 15.01 s by now.
  EXPECT_EQ(listener->stops[0], std::make_pair(int(CountDownRanOut), 15.0));
  EXPECT_FALSE(view->runing());
  // The view is idle again, so these refusals come from the zero or negative values and not from a
  // running countdown.
  for (auto bad : {std::pair{0.0, 0.2}, std::pair{5.0, 0.0}, std::pair{-1.0, 0.2}})
    EXPECT_FALSE(view->startWtihDuration(bad.first, bad.second)) << bad.first << " " << bad.second;
}

TEST_F(CountDownViewTest, PausedTimeDoesNotCountAndAStopFromOutsideReportsTheTimeUsed) {
  ASSERT_TRUE(view->startWtihDuration(10, 0.2));
  RunLoop::main().advance(3.01);
  view->pause();
  EXPECT_TRUE(view->paused());
  // 20 s is longer than the whole countdown, so it would run out here if the pause did not hold.
  RunLoop::main().advance(20);
  EXPECT_EQ(text(), " 07 ");
  EXPECT_TRUE(listener->stops.empty());
  view->resume();
  RunLoop::main().advance(2.0);
  EXPECT_EQ(text(), " 05 ");
  view->removeFromSuperview();   // off the screen: the timer goes, the count stays
  view->stop();
  ASSERT_EQ(listener->stops.size(), 1u);
  EXPECT_EQ(listener->stops[0].first, int(CountDownStoppedOutside));
  // 3.01 s before the pause and 2.0 s after it make 5.01. That is no multiple of the 0.2 s
  // interval, so the time used is measured more finely than the ticks.
  EXPECT_NEAR(listener->stops[0].second, 5.01, 1e-9);
  view->stop();
  EXPECT_EQ(listener->stops.size(), 1u) << "a stopped countdown reports once";
}

}  // namespace
