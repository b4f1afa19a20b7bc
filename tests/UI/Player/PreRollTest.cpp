// The pre-roll from the fixture's ad server to the movie: a picture advert
// counting down on the virtual clock, a video advert played from its cached
// file, the advertiser page and its force time, and the exposure reports the
// service receives.
#include <algorithm>
#include <fstream>

#include "Platform/Host/HeadlessHost.h"
#include "PreRollTestSupport.h"

namespace playertest {
namespace {

const std::string kFilmUrl = "http://127.0.0.1:9/f1-1.m3u8";

std::string shotPath(const std::string& name) { return std::string(KES_BINARY_DIR) + "/tests/UI/Player/" + name; }

// Reports are sent as they happen but virtual seconds pass at once, so two of
// them can be in flight together and arrive in either order: order them by
// the number their query ends with.
std::vector<std::string> byTrailingNumber(std::vector<std::string> lines) {
  const auto number = [](const std::string& line) { return std::stoll(line.substr(line.rfind('=') + 1)); };
  std::sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) { return number(a) < number(b); });
  return lines;
}

TEST_F(PreRollTest, APictureAdvertCountsDownTenSecondsThenTheMovieStartsAndItsExposureIsReported) {
  loadAdsAndMaterials();
  MoviePlayerView& v = startFilm();
  ASSERT_TRUE(waitForNetwork([&] { return v.isAdvert(); })) << "no advert was handed over";
  EXPECT_EQ(v.playData->playAdvtData()->advtType, PlayAdvtPicture);
  EXPECT_EQ(v.playData->playAdvtData()->duration, 10.0) << "force 15, material 10, unit 10";
  EXPECT_TRUE(players.empty()) << "a picture needs no player";
  EXPECT_EQ(countdownText(v), " 10 ");
  EXPECT_EQ(v.countDownView->frame(), Rect(900, 56, 114, 28));
  EXPECT_EQ(v.advtImageView->frame(), MoviePlayerView::advertSurfaceFrame());

  HeadlessHost host(*application);
  ASSERT_TRUE(host.screenshot(shotPath("preroll-picture-0s.png")));
  const Image first = Image::imageWithContentsOfFile(shotPath("preroll-picture-0s.png"));
  const Color picture = first.pixelAt(100, 300);
  EXPECT_GT(picture.red, 0.6) << "the advert's red side shows";
  const Color box = first.pixelAt(912, 62);
  EXPECT_LT(box.red + box.green + box.blue, 1.0) << "the countdown's dark box lies over the picture";

  RunLoop::main().advance(5.01);   // timer fire dates land a hair past the second
  EXPECT_EQ(countdownText(v), " 05 ");
  ASSERT_TRUE(host.screenshot(shotPath("preroll-picture-5s.png")));
  EXPECT_TRUE(v.isAdvert());

  RunLoop::main().advance(5.0);
  ASSERT_TRUE(v.isMovie()) << "the movie follows the advert";
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(player().url(), kFilmUrl);
  EXPECT_EQ(v.advtImageView, nullptr);
  EXPECT_EQ(v.countDownView->superview(), nullptr);

  // The service's own monitor at the start and the end, every whole second once.
  ASSERT_TRUE(waitForNetwork([] { return received("/ad/monitor").size() == 2 && received("/ad/point").size() == 11; }))
      << received("/ad/monitor").size() << " monitor and " << received("/ad/point").size() << " point reports";
  const auto monitor = byTrailingNumber(received("/ad/monitor"));
  EXPECT_EQ(monitor[0].substr(monitor[0].size() - 4), "&t=0");
  EXPECT_EQ(monitor[1].substr(monitor[1].size() - 8), "&t=10000");
  EXPECT_NE(monitor[0].find("mid=f1&mac="), std::string::npos) << monitor[0];
  const auto points = byTrailingNumber(received("/ad/point"));
  for (int s = 0; s <= 10; ++s) EXPECT_EQ(points[size_t(s)], "/ad/point?s=" + std::to_string(s));
  EXPECT_EQ(received("/ad/other").size(), 2u) << "outside start and end";

  std::ofstream log(shotPath("preroll-stats.log"));
  for (const auto& line : monitor) log << line << "\n";
  for (const auto& line : points) log << line << "\n";
}

TEST_F(PreRollTest, AVideoAdvertPlaysItsCachedFileThenTheMovieOnce) {
  loadAdsAndMaterials();
  test::fixture().ads({{"order", {"video", "picture"}}});
  MoviePlayerView& v = startFilm();
  ASSERT_TRUE(waitForNetwork([&] { return v.isAdvert(); }));
  EXPECT_EQ(v.playData->playAdvtData()->advtType, PlayAdvtVideo);
  ASSERT_EQ(players.size(), 1u);
  const std::string file = v.playData->playAdvtData()->material->savingPath;
  EXPECT_EQ(player().url(), "file://" + file);
  EXPECT_TRUE(player().asked("play"));
  EXPECT_EQ(player().playerView()->frame(), MoviePlayerView::advertSurfaceFrame());
  EXPECT_EQ(countdownText(v), " 03 ");

  // Paused by anything but the advertiser page, it plays on at once.
  player().calls.clear();
  player().setPlaybackState(MoviePlaybackState::Paused);
  EXPECT_TRUE(player().asked("play"));

  RunLoop::main().advance(2.0);
  player().finish(MovieFinishReason::PlaybackEnded);   // the video ends before its countdown
  ASSERT_TRUE(v.isMovie());
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(player().url(), kFilmUrl);
  RunLoop::main().advance(3.0);
  EXPECT_EQ(players.size(), 2u) << "the countdown's stop does not start the movie again";
  ASSERT_TRUE(waitForNetwork([] { return received("/ad/monitor").size() == 2; }));
  const auto monitor = byTrailingNumber(received("/ad/monitor"));
  EXPECT_EQ(monitor[0].substr(monitor[0].size() - 4), "&t=0") << monitor[0];
  EXPECT_EQ(monitor[1].substr(monitor[1].size() - 7), "&t=2000") << monitor[1];
}

// Opened at 3 s, the page ends the advert when it was open for at least the
// unit's force time (15 s); a shorter visit resumes it with 7 s left.
TEST_F(PreRollTest, TheAdvertiserPageEndsTheAdvertOnlyAfterItsForceTime) {
  loadAdsAndMaterials();
  struct Case { double open; bool movieAtOnce; };
  for (const Case c : {Case{20, true}, Case{10, false}}) {
    SCOPED_TRACE(c.open);
    players.clear();
    MoviePlayerView& v = startFilm();
    ASSERT_TRUE(waitForNetwork([&] { return v.isAdvert(); }));
    RunLoop::main().advance(3.0);
    tap(Point(512, 380));
    ASSERT_TRUE(v.advtEmbeddedPage) << "a tap on the picture opens the page";
    auto page = v.advtEmbeddedPage;
    EXPECT_TRUE(v.isFourcePauseAdvt);
    EXPECT_TRUE(v.countDownView->paused());
    const std::string base = test::fixture().baseUrl();
    ASSERT_TRUE(page->url);
    EXPECT_EQ(page->url->rfind(base + "/ad/page?mid=f1&mac=", 0), 0u) << "http:// added, mid and mac filled: " << *page->url;
    RunLoop::main().advance(0.3);
    EXPECT_EQ(page->frame(), AdvertisingEmbeddedPage::openFrame());
    ASSERT_TRUE(waitForNetwork([&] { return page->titleLabel && page->titleLabel->text() == "夏日片单 · 会员特惠"; }));
    if (c.open == 20) {
      ASSERT_TRUE(HeadlessHost(*application).screenshot(shotPath("preroll-advertiser-page.png")));
    }

    RunLoop::main().advance(c.open - 0.3);
    page->shutDownButton->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(v.advtEmbeddedPage, nullptr);
    if (c.movieAtOnce) {
      EXPECT_TRUE(v.isMovie());
    } else {
      ASSERT_TRUE(v.isAdvert());
      EXPECT_FALSE(v.isFourcePauseAdvt);
      EXPECT_EQ(countdownText(v), " 07 ");
      RunLoop::main().advance(6.9);
      EXPECT_TRUE(v.isAdvert());
      RunLoop::main().advance(0.4);
      EXPECT_TRUE(v.isMovie()) << "7 s after the visit the movie starts";
    }
    manager_->exitPlay();
  }
}

TEST_F(PreRollTest, BackgroundStopsAPictureAdvertAndTheForegroundShowsItAgainInFull) {
  loadAdsAndMaterials();
  MoviePlayerView& v = startFilm();
  ASSERT_TRUE(waitForNetwork([&] { return v.isAdvert(); }));
  RunLoop::main().advance(4.01);
  EXPECT_EQ(countdownText(v), " 06 ");
  NotificationCenter::defaultCenter().post(ApplicationDidEnterBackgroundNotification, nullptr);
  EXPECT_FALSE(v.countDownView->runing());
  RunLoop::main().advance(30);
  EXPECT_TRUE(v.isAdvert()) << "nothing moves on in the background";
  NotificationCenter::defaultCenter().post(ApplicationDidBecomeActiveNotification, nullptr);
  EXPECT_TRUE(v.countDownView->runing());
  EXPECT_EQ(countdownText(v), " 10 ");
  RunLoop::main().advance(10.2);
  EXPECT_TRUE(v.isMovie());
}

// After a pause and a resume the 0.2 s ticks never land near a whole
// second; every second crossed is still reported, once.
TEST_F(PreRollTest, EveryWholeSecondIsReportedOnceWhenTheTicksMissIt) {
  loadAdsAndMaterials();
  MoviePlayerView& v = startFilm();
  ASSERT_TRUE(waitForNetwork([&] { return v.isAdvert(); }));
  RunLoop::main().advance(0.5);
  v.pauseCountDown();
  RunLoop::main().advance(0.03);
  v.resumeCountDown();
  RunLoop::main().advance(10.0);
  ASSERT_TRUE(v.isMovie());
  ASSERT_TRUE(waitForNetwork([] { return received("/ad/point").size() >= 11 && received("/ad/monitor").size() == 2; }));
  settleNetwork();
  std::vector<int> seconds;
  for (const auto& line : received("/ad/point")) seconds.push_back(std::stoi(line.substr(line.find('=') + 1)));
  std::sort(seconds.begin(), seconds.end());
  EXPECT_EQ(seconds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// With the switch off, or no material in the cache, the film plays at once
// (after the delivery answered).
TEST_F(PreRollTest, WithoutASwitchOrACachedMaterialTheFilmPlaysWithoutAdvert) {
  test::fixture().ads({{"enabled", false}});
  AdDataDistribute::sharedInstance().loadAdStratagy(false);
  ASSERT_TRUE(waitForNetwork([] { return bool(AdDataDistribute::sharedInstance().materialListsEntity); }))
      << test::fixture().requests().dump();
  MoviePlayerView& off = startFilm();
  EXPECT_TRUE(off.isMovie()) << "no delivery is asked for";
  manager_->exitPlay();

  test::fixture().reset();
  AdDataDistribute::sharedInstance().loadAdStratagy(false);
  ASSERT_TRUE(waitForNetwork([] { return AdDataDistribute::sharedInstance().redirectConfigEntity->fpSwitchOn(); }));
  MoviePlayerView& uncached = startFilm();
  EXPECT_FALSE(uncached.isMovie()) << "waiting for the delivery";
  ASSERT_TRUE(waitForNetwork([&] { return uncached.isMovie(); }));
  EXPECT_EQ(player().url(), kFilmUrl);
}

}  // namespace
}  // namespace playertest
