/*
 * Drives the shared prompt queue on a virtual clock and reads back what is current, what waits and
 * what the panel shows. A prompt goes straight on screen when nothing is current and waits
 * otherwise; it stays up for its time, fades out for kFade, and then hands over to the next one.
 * The queue is one shared instance, so the fixture resets it around each test. Expected times are
 * sums of show times and fades, with a small margin to land clearly on one side of a change.
 * Further tests cover quiet mode, the start-up hold, layout, touches, threads and drawing.
 */
#include "Classes/Common/KesPrompt.h"

#include <thread>

#include "CommonUITestSupport.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"

namespace {
// The tests walk the queue's numbers, the unknown ones included.
KesPromptType kind(unsigned number) { return static_cast<KesPromptType>(number); }

using commonui::ScreenTest;
using kes::Rect;

// Because the queue outlives a single test, a prompt left over would hold back the next test's
// first one. The reset in SetUp guards against earlier users of the instance, the one in TearDown
// protects later ones.
class PromptTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    prompt.reset();
    // Must follow the reset, which puts the start-up hold back. True means the start check found a
    // connection, so this call shows no prompt itself.
    prompt.firstBootPrompt(true);   // most tests are past the start-up hold
  }
  void TearDown() override {
    // The queue is emptied while the application is still there, as the base TearDown drops it.
    prompt.reset();
    ScreenTest::TearDown();
  }

  // The type on screen or fading out, or nullopt when the queue is idle. Tests compare raw numbers
  // so that unknown types can be checked in the same way.
  std::optional<unsigned> current() const {
    const auto& info = prompt.currentPromptInfo();
    return info ? std::optional<unsigned>(info->type) : std::nullopt;
  }
  std::vector<unsigned> waiting() const {
    std::vector<unsigned> types;
    for (const auto& p : prompt.promptWaitingList()) types.push_back(p.type);
    return types;
  }
  // Moves the clock to an absolute time since the test began.
  void at(double seconds) { kes::RunLoop::main().advance(seconds - (kes::RunLoop::main().now() - start)); }

  KesPrompt& prompt = KesPrompt::sharedInstance();
  // Taken when the fixture is built, before SetUp runs. Tests that use at() take it again on their
  // first line, so their zero is the moment of the first prompt.
  double start = kes::RunLoop::main().now();
};

constexpr double kFade = kes::ProgressHUD::kFadeSeconds;

TEST_F(PromptTest, PromptsShowOneAtATimeEachForItsFullTimeFromWhenItShows) {
  start = kes::RunLoop::main().now();
  prompt.showPromptWithType(KesPromptType::ConnectionFailed);
  prompt.showPromptWithType(KesPromptType::TaskAddingFailed);
  EXPECT_EQ(current(), 3u);
  EXPECT_EQ(waiting(), std::vector<unsigned>{7});
  EXPECT_TRUE(prompt.hud()->isShowing());
  EXPECT_FALSE(prompt.maskView()->isHidden());

  at(1.99);
  EXPECT_EQ(current(), 3u);
  at(2.0 + 0.01);   // fading out: still current, so the next one waits
  EXPECT_EQ(current(), 3u);
  EXPECT_FALSE(prompt.hud()->isShowing());
  // The hand-over comes at the end of the fade, not at the end of the show time. Type 7 starts at
  // 2.0 + kFade, begins to fade at 4.0 + kFade and is gone at twice 2.0 + kFade.
  at(2.0 + kFade + 0.01);
  EXPECT_EQ(current(), 7u);
  EXPECT_TRUE(waiting().empty());
  at(2.0 + kFade + 1.98);   // 7 waited 2.3 s, yet gets its own 2 s
  EXPECT_EQ(current(), 7u);
  EXPECT_TRUE(prompt.hud()->isShowing());
  at(2 * (2.0 + kFade) + 0.01);
  EXPECT_EQ(current(), std::nullopt);
  // An idle queue leaves the panel in its starting state: mask hidden and of no size, spinner
  // mode, no text. Text or style of the last prompt must not carry over to the next.
  EXPECT_TRUE(prompt.maskView()->isHidden());
  EXPECT_EQ(prompt.maskView()->frame(), Rect());
  EXPECT_EQ(prompt.hud()->mode(), kes::ProgressHUDMode::Spinner);
  EXPECT_EQ(prompt.hud()->labelText(), "");
}

TEST_F(PromptTest, AWaitingTypeIsDroppedButTheTypeOnScreenQueuesAgain) {
  prompt.showPromptWithType(KesPromptType::ConnectionFailed);
  prompt.showPromptWithType(KesPromptType::ConnectionFailed);   // 3 is on screen, not waiting: queued
  prompt.showPromptWithType(KesPromptType::ConnectionFailed);   // now 3 waits: dropped
  prompt.showPromptWithType(KesPromptType::Cellular);
  prompt.showPromptWithType(KesPromptType::Cellular);
  EXPECT_EQ(current(), 3u);
  EXPECT_EQ(waiting(), (std::vector<unsigned>{3, 5}));
  // The extra 0.01 s stays on the clock, so the later settles of exactly 2.0 + kFade also land
  // just past their hand-overs.
  settle(2.0 + kFade + 0.01);
  EXPECT_EQ(current(), 3u);
  EXPECT_EQ(waiting(), std::vector<unsigned>{5});
  settle(2.0 + kFade);
  EXPECT_EQ(current(), 5u);
  settle(2.0 + kFade);
  EXPECT_EQ(current(), std::nullopt);
}

TEST_F(PromptTest, HidingThePromptOnScreenCancelsItsDelayedHideSoTheNextGetsItsFullTime) {
  start = kes::RunLoop::main().now();
  prompt.showPromptWithType(KesPromptType::ConnectionFailed);
  prompt.showPromptWithType(KesPromptType::TaskAddingFailed);
  at(1.0);
  // From here the times are: 3 fades from 1.0, 7 shows from 1.0 + kFade, starts to fade at 3.0 +
  // kFade and is gone one fade later. A hide timer left from type 3 would fire at 2.0 and cut 7
  // short.
  prompt.hidePromptWithType(KesPromptType::ConnectionFailed);
  EXPECT_FALSE(prompt.hud()->hasPendingAutoHide());
  at(1.0 + kFade + 0.01);
  EXPECT_EQ(current(), 7u);
  at(2.0 + 0.05);   // when 3's own hide was due: 7 stays
  EXPECT_EQ(current(), 7u);
  EXPECT_TRUE(prompt.hud()->isShowing());
  at(1.0 + kFade + 1.99);
  EXPECT_TRUE(prompt.hud()->isShowing());
  at(1.0 + kFade + 2.0 + kFade + 0.01);
  EXPECT_EQ(current(), std::nullopt);
}

TEST_F(PromptTest, HidingAWaitingTypeDropsOnlyThatPrompt) {
  start = kes::RunLoop::main().now();
  prompt.showPromptWithType(KesPromptType::ConnectionFailed);
  prompt.showPromptWithType(KesPromptType::TaskAddingFailed);
  prompt.showPromptWithType(KesPromptType::LastPage);
  at(0.5);
  prompt.hidePromptWithType(KesPromptType::TaskAddingFailed);
  prompt.hidePromptWithType(KesPromptType::ImageSaved);   // neither shown nor waiting: nothing changes
  EXPECT_EQ(current(), 3u);
  EXPECT_EQ(waiting(), std::vector<unsigned>{12});
  at(1.99);
  EXPECT_TRUE(prompt.hud()->isShowing());   // 3 kept its remaining time
  // Type 12 follows at the time type 3 would have ended anyway, so the removed prompt leaves no
  // gap behind.
  at(2.0 + kFade + 0.01);
  EXPECT_EQ(current(), 12u);
}

TEST_F(PromptTest, SpinnerStaysUntilHiddenThenTheNextPromptFollows) {
  prompt.showPromptWithType(KesPromptType::Waiting);
  prompt.showPromptWithType(KesPromptType::ConnectionFailed);
  // The spinner is not endless: its time is 2^31 - 1 seconds, about 68 years, and an automatic
  // hide is pending like that of other prompts.
  EXPECT_DOUBLE_EQ(prompt.currentPromptInfo()->showForTime, 2147483647.0);
  // The wheel steps twelve times a second; stopped, years pass in a few timer
  // firings. Far beyond any 32-bit count of milliseconds, the panel is up.
  for (const auto& part : prompt.hud()->subviews())
    if (auto wheel = std::dynamic_pointer_cast<kes::ActivityIndicatorView>(part)) wheel->stopAnimating();
  // Stops 647 seconds short of the spinner's time. A delay squeezed into fewer bits would have run
  // out long before.
  settle(2147483000.0);
  EXPECT_EQ(current(), 0u);
  EXPECT_TRUE(prompt.hud()->isShowing());
  EXPECT_TRUE(prompt.hud()->hasPendingAutoHide());
  prompt.hidePromptWithType(KesPromptType::Waiting);
  settle(kFade + 0.01);
  EXPECT_EQ(current(), 3u);
}

// Two screens each show the spinner and hide it again; the second hide comes
// while the first spinner is still fading out. It is the waiting spinner's
// hide, so no spinner is left up to swallow every touch.
TEST_F(PromptTest, TwoSpinnersShownAndHiddenLeaveNoneBehindEvenDuringTheFade) {
  prompt.showPromptWithType(KesPromptType::Waiting);
  prompt.showPromptWithType(KesPromptType::Waiting);
  // The first spinner is current, so it does not count as waiting and the second is queued instead
  // of dropped. Each show thus needs a hide of its own.
  ASSERT_EQ(prompt.promptWaitingList().size(), 1u) << "the second spinner waits behind the first";
  prompt.hidePromptWithType(KesPromptType::Waiting);
  prompt.hidePromptWithType(KesPromptType::Waiting);
  // One fade is enough for both: the first spinner ends and the second has already left the list.
  // Had the second hide been spent on the fading spinner, type 0 would be current here.
  settle(kFade + 0.01);
  EXPECT_EQ(current(), std::nullopt);
  EXPECT_TRUE(prompt.promptWaitingList().empty());
  EXPECT_TRUE(prompt.maskView()->isHidden());
}

TEST_F(PromptTest, QuietModePassesOnlyPlaybackTypes) {
  prompt.setPlayingNoDisturbing(true);
  EXPECT_TRUE(prompt.playingNoDisturbing());
  // The numbers lie on both sides of gaps in the table, and 9999 is the last one below the
  // playback types, which start at 10000.
  for (unsigned type : {0u, 2u, 3u, 8u, 14u, 9999u}) prompt.showPromptWithType(kind(type));
  EXPECT_EQ(current(), std::nullopt);
  prompt.showPromptWithType(KesPromptType::Buffering);
  prompt.showPromptWithType(KesPromptType::WaitForBuffering);
  EXPECT_EQ(current(), 10000u);
  EXPECT_EQ(waiting(), std::vector<unsigned>{10004});

  // Refused prompts are gone for good: after quiet mode ends, only the new type 3 joins the list.
  // Type 10000 is still current because the clock has not moved.
  prompt.setPlayingNoDisturbing(false);
  prompt.showPromptWithType(KesPromptType::ConnectionFailed);
  EXPECT_EQ(waiting(), (std::vector<unsigned>{10004, 3}));
}

TEST_F(PromptTest, NoNetworkPromptBeforeTheFirstStartCheckIsLostNotDelayed) {
  prompt.reset();
  EXPECT_TRUE(prompt.isFirstBoot());
  prompt.showPromptWithType(KesPromptType::NoNetwork);
  EXPECT_EQ(current(), std::nullopt);
  prompt.showPromptWithType(KesPromptType::ConnectionFailed);   // only type 2 is held
  EXPECT_EQ(current(), 3u);
  // Running type 3 to its end proves that the earlier type 2 was thrown away; had it been queued,
  // it would be current now.
  settle(2.0 + kFade + 0.01);
  EXPECT_EQ(current(), std::nullopt);

  // The check itself shows type 2 when it is told there is no connection, and lifts the hold at
  // the same time.
  prompt.firstBootPrompt(false);   // offline with no downloads: shown once, now
  EXPECT_FALSE(prompt.isFirstBoot());
  EXPECT_EQ(current(), 2u);
  EXPECT_TRUE(waiting().empty());
  settle(2.0 + kFade + 0.01);
  EXPECT_EQ(current(), std::nullopt);

  prompt.reset();
  // With a connection the check shows nothing, but it still lifts the hold, so the next type 2
  // appears normally.
  prompt.firstBootPrompt(true);
  EXPECT_EQ(current(), std::nullopt);
  prompt.showPromptWithType(KesPromptType::NoNetwork);
  EXPECT_EQ(current(), 2u);
}

TEST_F(PromptTest, EachTypeHasItsStyleTextAndPicture) {
  using Mode = kes::ProgressHUDMode;
  // Mask size for a one-line text: the measured text plus 64 points in width and 69 in height.
  // These masks change with the font's measurements, while the other sizes in the table are fixed.
  const auto line = [](const char* text) {
    const kes::Size s = kes::Font::fontWithName("HelveticaNeue", 16).sizeWithText(text);
    return kes::Size(s.width + 64, s.height + 69);
  };
  struct Case {
    unsigned type;
    kes::Size mask;   // centred on (512, 384); 0 x 0 for the whole screen
    Mode mode;
    double margin;
    std::string text;
  };
  // The order of the rows matters. Type 0 does not set a margin, so its 16 comes from type 5 in
  // the row before; moving either row changes the expected value.
  const Case cases[] = {
      {2, {243, 170}, Mode::CustomView, 10, "网络不可用，请检查后重试"},
      {3, line("无法获取数据，请稍后再试"), Mode::TextOnly, 12, "无法获取数据，请稍后再试"},
      {4, {243, 170}, Mode::CustomView, 10, "Wi-fi已连接"},
      {5, {223, 123}, Mode::TextOnly, 16, "正在使用3G网络，可能产生较大流量"},
      {0, {}, Mode::Spinner, 16, ""},   // the margin stays as the last prompt left it
      {6, {243, 170}, Mode::CustomView, 10, "下载任务添加成功！"},
      {7, line("下载任务添加失败！"), Mode::TextOnly, 12, "下载任务添加失败！"},
      {9, {243, 170}, Mode::CustomView, 10, "已成功保存到相册！"},
      {10, line("图片保存失败!"), Mode::TextOnly, 10, "图片保存失败!"},
      {11, {243, 170}, Mode::CustomView, 10, "当前已经是最新版本"},
      {12, line("已经是最后一页了"), Mode::TextOnly, 10, "已经是最后一页了"},
      {13, line("请您填写正确的联系方式"), Mode::TextOnly, 10, "请您填写正确的联系方式"},
      {14, line("需要填写问题描述"), Mode::TextOnly, 10, "需要填写问题描述"},
      {1, {80, 80}, Mode::Spinner, 10, ""},
      {10000, {80, 80}, Mode::Spinner, 10, "正在缓冲..."},
      {10001, {80, 80}, Mode::Spinner, 10, "正在加载..."},
      {10002, line("正在跳转到上次观看位置"), Mode::TextOnly, 10, "正在跳转到上次观看位置"},
      {10004, {223, 123}, Mode::TextOnly, 16, "正在边下边看，\n建议等待一会观看"},
  };
  for (const auto& c : cases) {
    prompt.showPromptWithType(kind(c.type));
    ASSERT_EQ(current(), c.type);
    const Rect mask = prompt.maskView()->frame();
    const Rect panel = prompt.hud()->frame();
    // A zero size marks the full-screen mask. There the panel does not fill the mask but is
    // centred in it: 427 + 170 / 2 = 512 and 324 + 120 / 2 = 384.
    if (c.mask == kes::Size()) {
      EXPECT_EQ(mask, Rect(0, 0, 1024, 768));
      EXPECT_EQ(panel, Rect(427, 324, 170, 120));
    } else {
      // Origins are rounded down to whole points: a width of 243 gives 512 - 121.5 = 390.5, so x
      // is 390, and a height of 123 gives 384 - 61.5 = 322.5, so y is 322.
      EXPECT_EQ(mask, Rect(std::floor(512 - c.mask.width / 2), std::floor(384 - c.mask.height / 2), c.mask.width,
                           c.mask.height))
          << c.type;
      // The panel's frame is relative to the mask, so a panel that fills its mask starts at 0, 0.
      EXPECT_EQ(panel, Rect(0, 0, c.mask.width, c.mask.height)) << c.type;
    }
    EXPECT_EQ(prompt.hud()->mode(), c.mode) << c.type;
    EXPECT_DOUBLE_EQ(prompt.hud()->margin(), c.margin) << c.type;
    EXPECT_EQ(prompt.hud()->labelText(), c.text) << c.type;
    EXPECT_EQ(prompt.hud()->labelFont(), kes::Font::systemFontOfSize(16)) << c.type;
    if (c.mode == Mode::CustomView) {
      ASSERT_TRUE(prompt.hud()->customView()) << c.type;
      EXPECT_EQ(prompt.hud()->customView()->frame().size, kes::Size(64, 64)) << c.type;
    }
    // Each row must end with an empty queue, otherwise the next type would wait behind this one
    // and the check of current() would stop the test.
    prompt.hidePromptWithType(kind(c.type));
    settle(kFade + 0.01);
    ASSERT_EQ(current(), std::nullopt);
  }
}

TEST_F(PromptTest, ExtraValuesOfTypes8And10003) {
  struct Case { unsigned type; kes::Json subInfo; std::string text; };
  // Type 8 takes a number and prints it with one decimal: 350 becomes 350.0, and 12.25, which is
  // exactly half way, becomes 12.2. Null and the string "350" are not numbers and give 0.0. Type
  // 10003 takes a string, copies it without reading the format marks in it, and leaves the second
  // line empty for a number.
  const Case cases[] = {
      {8, 350, "下载任务添加失败，\n还需要350.0M空间"},
      {8, 12.25, "下载任务添加失败，\n还需要12.2M空间"},
      {8, nullptr, "下载任务添加失败，\n还需要0.0M空间"},
      {8, "350", "下载任务添加失败，\n还需要0.0M空间"},
      {10003, "第2集 %s%n", "即将为您播放\n第2集 %s%n"},
      {10003, 2, "即将为您播放\n"},
  };
  for (const auto& c : cases) {
    prompt.showPromptWithType(kind(c.type), c.subInfo);
    EXPECT_EQ(prompt.hud()->labelText(), c.text) << c.subInfo.dump();
    EXPECT_EQ(prompt.maskView()->frame().size, kes::Size(223, 123));
    prompt.hidePromptWithType(kind(c.type));
    settle(kFade + 0.01);
  }
}

TEST_F(PromptTest, UnknownTypeShowsNothingButHoldsTheQueueForItsTime) {
  // A number outside the table still becomes current with the usual 2 s, just without a frame. The
  // two settles add up to 2.0 + kFade + 0.01, when type 3 takes over.
  prompt.showPromptWithType(kind(42));
  prompt.showPromptWithType(KesPromptType::ConnectionFailed);
  EXPECT_EQ(current(), 42u);
  EXPECT_EQ(prompt.maskView()->frame(), Rect());
  settle(1.9);
  EXPECT_EQ(current(), 42u);
  settle(0.1 + kFade + 0.01);
  EXPECT_EQ(current(), 3u);
}

TEST_F(PromptTest, MaskSwallowsTapsInsideItsFrameOnly) {
  int underPanel = 0, besidePanel = 0;
  // The first button's middle is the screen's centre, under any panel. The second's middle is (70,
  // 45), which only the full-screen mask covers.
  auto centre = std::make_shared<kes::Button>(Rect(462, 359, 100, 50));
  centre->addTarget(kes::ControlEventTouchUpInside, [&](kes::Control&) { ++underPanel; });
  auto corner = std::make_shared<kes::Button>(Rect(20, 20, 100, 50));
  corner->addTarget(kes::ControlEventTouchUpInside, [&](kes::Control&) { ++besidePanel; });
  screen().addSubview(centre);
  screen().addSubview(corner);

  prompt.showPromptWithType(KesPromptType::ConnectionFailed);
  EXPECT_EQ(prompt.maskView()->superview(), &screen());
  EXPECT_EQ(screen().subviews().back(), prompt.maskView());   // above every screen part
  tap({512, 384});
  tap({70, 45});
  EXPECT_EQ(underPanel, 0);
  EXPECT_EQ(besidePanel, 1);
  prompt.hidePromptWithType(KesPromptType::ConnectionFailed);
  settle(kFade + 0.01);

  prompt.showPromptWithType(KesPromptType::Waiting);   // the spinner blocks the whole screen
  tap({512, 384});
  tap({70, 45});
  EXPECT_EQ(underPanel, 0);
  // Still 1 from the earlier tap: the spinner's mask took this one although it is far from the
  // panel.
  EXPECT_EQ(besidePanel, 1);
  prompt.hidePromptWithType(KesPromptType::Waiting);
  settle(kFade + 0.01);

  tap({512, 384});   // idle: the hidden mask takes nothing
  EXPECT_EQ(underPanel, 1);
}

TEST_F(PromptTest, CallsFromOtherThreadsAreCarriedToTheMainThread) {
  std::thread worker([this] {
    prompt.showPromptWithType(KesPromptType::Cellular);
    // Type 3 is neither shown nor waiting, so this hide changes nothing and type 5 is still
    // current afterwards.
    prompt.hidePromptWithType(KesPromptType::ConnectionFailed);
    prompt.setPlayingNoDisturbing(false);
  });
  // The main loop does not run during the join, so the calls must hand over their work and return.
  // One that waited for the main thread would hang here.
  worker.join();
  EXPECT_EQ(current(), std::nullopt);   // nothing touched off the main thread
  // Advancing by zero runs the work handed over without using up any of the prompt's time.
  kes::RunLoop::main().advance(0);
  EXPECT_EQ(current(), 5u);
  EXPECT_EQ(prompt.maskView()->frame().size, kes::Size(223, 123));
}

TEST_F(PromptTest, QueueWorksWithoutAWindow) {
  // The prompts are reset while the window still exists; then the application and the window go.
  // The reset brings back the start-up hold, so the check is repeated below.
  prompt.reset();
  application.reset();
  window.reset();
  prompt.firstBootPrompt(true);
  prompt.showPromptWithType(KesPromptType::ConnectionFailed);
  prompt.showPromptWithType(KesPromptType::TaskAddingFailed);
  EXPECT_EQ(current(), 3u);
  // Without a window the mask has no parent, yet it is sized and centred around x = 512 as before,
  // and the timers keep the queue moving.
  EXPECT_EQ(prompt.maskView()->superview(), nullptr);
  EXPECT_EQ(prompt.maskView()->frame().origin.x, std::floor(512 - prompt.maskView()->frame().width() / 2));
  settle(2.0 + kFade + 0.01);
  EXPECT_EQ(current(), 7u);
}

// The text is drawn, whole and centred on the screen's centre, inside the panel.
void expectTextCentredInPanel(const kes::Image& shot, KesPrompt& prompt, const std::string& name) {
  // The three frames are nested: the label is relative to the panel, the panel to the mask and the
  // mask to the screen. Each is shifted in turn to reach the screenshot's pixels.
  const Rect mask = prompt.maskView()->frame();
  const Rect panel = prompt.hud()->frame().offsetBy(mask.x(), mask.y());
  const Rect label = prompt.hud()->labelFrame().offsetBy(panel.x(), panel.y());
  // The panel's own colour is read two points above the label, where no letter is drawn.
  const kes::Color face = shot.pixelAt(static_cast<int>(panel.midX()), static_cast<int>(label.minY() - 2));
  // The distance is the sum of three channel differences, so 1.2 keeps strong strokes and skips
  // most soft edges. The area is four points wider on each side to catch text that leaves the
  // label.
  const Rect ink = commonui::inkBounds(shot, label.insetBy(-4, -4), face, 1.2);
  ASSERT_GT(ink.width(), 60) << name;
  EXPECT_NEAR(ink.midX(), 512, 4) << name;
  EXPECT_GE(ink.minX(), panel.minX() + prompt.hud()->margin() - 2) << name;
  EXPECT_LE(ink.maxX(), panel.maxX() - prompt.hud()->margin() + 2) << name;
  EXPECT_GE(ink.minY(), label.minY() - 2) << name;
  EXPECT_LE(ink.maxY(), panel.maxY()) << name;
}

TEST_F(PromptTest, ScreenshotsOfThePanels) {
  screen().setBackgroundColor(kes::Color::colorWithWhite(0.8, 1));
  struct Case { unsigned type; kes::Json subInfo; const char* name; bool text; };
  const Case cases[] = {
      {0, nullptr, "prompt-0-spinner", false},   {2, nullptr, "prompt-2-no-network", true},
      {3, nullptr, "prompt-3-no-data", true},    {5, nullptr, "prompt-5-cellular", true},
      {8, 350, "prompt-8-no-disk-room", true},
  };
  const kes::Color grey = kes::Color::colorWithWhite(0.8, 1);
  for (const auto& c : cases) {
    prompt.showPromptWithType(kind(c.type), c.subInfo);
    // Past the fade-in the panel has its full darkness, and the shortest show time here still has
    // well over a second left.
    settle(kFade + 0.01);   // faded in
    const kes::Image shot = shoot(c.name);
    const Rect mask = prompt.maskView()->frame();
    const Rect panel = prompt.hud()->frame().offsetBy(mask.x(), mask.y());
    // The panel's dark face fills its frame, and nothing is drawn outside it.
    EXPECT_LT(shot.pixelAt(static_cast<int>(panel.minX() + 12), static_cast<int>(panel.midY())).red, 0.4) << c.name;
    EXPECT_EQ(commonui::pixelsUnlike(shot, Rect(panel.maxX() + 2, panel.minY(), 20, panel.height()), grey), 0)
        << c.name;
    if (c.text) expectTextCentredInPanel(shot, prompt, c.name);
    else EXPECT_GT(commonui::pixelsUnlike(shot, Rect(492, 364, 40, 40), kes::Color(0.1, 0.1, 0.1, 1), 1.2), 40);
    prompt.hidePromptWithType(kind(c.type));
    settle(kFade + 0.01);
  }
}

}  // namespace
