// Every road to the player, as a user takes it in the real client against
// the fixture service, headless on the virtual clock: a series' episode
// from the chooser, 下一集, the move to the next episode when one ends, 上一集, the
// history page's 观看, a live card, and a link that fails online and
// offline. Every episode carries only its ksp link, so each road must ask
// it before it plays; the launch's check of the service's answers then also
// holds that every stream a card names is there. Screenshots stay in
// build/screenshots/journey/play-road/<test>/<launch>/. The series' moves run once
// more in a window on the real clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Crypto.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/JsonValue.h"
#include "tests/journey/JourneyLaunch.h"
#include "tests/journey/JourneyScript.h"
#include "tests/support/ClientProcess.h"
#include "tests/support/FixtureService.h"
#include "tests/support/LoopbackPort.h"

namespace journey {
namespace {

namespace fs = std::filesystem;

// 铁血暗涌, the highlights' second card (at the page's top middle): a series
// of 40 episodes.
constexpr const char* kSeries = "20039";
std::string linkOf(int episode) {
  return "/ksp/" + kes::Crypto::md5Hex(std::string(kSeries) + "-" + std::to_string(episode));
}
// The link the service is told to fail, and the one asked while offline.
constexpr int kFailingEpisode = 5;
constexpr int kOfflineEpisode = 6;

constexpr const char* kBackAndWait = "tap 28 23\nwait 1\n";
constexpr const char* kPlayerBack = "tap 40 23\nwait 1\nsettle 60\nwait 1\n";
constexpr const char* kHistoryPage = "tap 990 23\nwait 1\ntap 875 479\nwait 1.5\n";
constexpr const char* kHighlightsChannel = "tap 990 23\nwait 1\ntap 880 90\nwait 1\nsettle 60\nwait 1\n";
constexpr const char* kOpenTheSeries = "tap 512 160\nwait 1\nsettle 60\nwait 1\n";
// The header's watch button opens the chooser; its first page's tiles lie
// 92 points apart from the first at (235, 283).
std::string chooseEpisode(int episode) {
  return "tap 321 386\nwait 1\ntap " + std::to_string(235 + 92 * (episode - 1)) + " 283\nwait 1\n";
}
// The movie shows and then moves (the bars show for a while at the start).
constexpr const char* kUntilItPlays = "until-changed 0 100 1024 500 60\nuntil-changed 0 100 1024 500 60\n";
// The bars hide 5 s after the start; a tap on the picture brings them back.
constexpr const char* kShowTheBars = "wait 6\ntap 512 400\nwait 0.5\n";
constexpr const char* kNextEpisode = "tap 597 711\nwait 0.5\n";
constexpr const char* kPreviousEpisode = "tap 427 711\nwait 0.5\n";
// The strip above the movie is black while the bars hide; the title bar
// comes back over it when the next episode starts.
constexpr const char* kUntilTheNextEpisodeStarts = "wait 6\nuntil-changed 300 3 424 12 45\nwait 0.5\n";

bool colourful(const kes::Color& c) {
  return std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue}) > 0.15;
}

// The paths asked since the previous step, in order.
std::vector<std::string> newPaths(const StepView& v) { return pathsUnder(v.newRequests(), "/"); }
size_t firstIndexOf(const std::vector<std::string>& paths, const std::string& path) {
  for (size_t i = 0; i < paths.size(); ++i)
    if (paths[i] == path) return i;
  return paths.size();
}

// The episode's link was asked since the previous step, and after it the
// stream it names was fetched: the link's answer is what played.
void expectLinkAskedThenPlayed(const StepView& v, int episode) {
  const auto paths = newPaths(v);
  const size_t link = firstIndexOf(paths, linkOf(episode));
  ASSERT_LT(link, paths.size()) << "episode " << episode << "'s link was asked";
  const std::vector<std::string> after(paths.begin() + static_cast<long>(link), paths.end());
  EXPECT_LT(firstIndexOf(after, "/hls/ep1/index.m3u8"), after.size()) << "and then its stream fetched";
}

void expectMovieShows(const StepView& v) {
  EXPECT_GT(v.detail({0, 60, 1024, 560}), 0.05) << "the movie shows";
}

// No stream was asked since the previous step.
void expectNothingPlayed(const StepView& v) {
  for (const auto& path : newPaths(v)) EXPECT_FALSE(path.starts_with("/hls/")) << "nothing plays, yet " << path;
}

// The detail page: the orange watch button beside the poster.
void expectDetailPage(const StepView& v) {
  const kes::Color watch = v.meanColour({275, 372, 60, 28});
  EXPECT_TRUE(watch.red > 0.8 && watch.blue < 0.3) << "the watch button: " << describe(watch);
}

// The alert in the screen's middle, over a dimmed page, says the message.
void expectAlert(const StepView& v, const std::string& message) {
  const kes::Color corner = v.meanColour({0, 400, 200, 300});
  EXPECT_LT(corner.red, 0.6) << "the page is dimmed under the alert: " << describe(corner);
  EXPECT_EQ(v.closestText({362, 330, 300, 40}, {message, "网络不可用，请检查网络连接或观看下载影片", "网络连接不可用，请检查后重试"},
                          kes::Font::systemFontOfSize(16), kes::Color::whiteColor()),
            0)
      << "the alert says: " << message;
}

// The no-network prompt's line below its picture.
void expectNoNetworkPrompt(const StepView& v) {
  const kes::Color panel = v.meanColour({396, 306, 60, 36});
  EXPECT_LT(panel.red + panel.green + panel.blue, 0.9) << "the prompt's dark panel: " << describe(panel);
  EXPECT_EQ(v.closestText({400, 404, 224, 32}, {"网络不可用，请检查后重试", "无法获取数据，请稍后再试", "视频播放失败，先看看其他的吧"},
                          kes::Font::systemFontOfSize(16), kes::Color::whiteColor()),
            0)
      << "its line";
}


// The first history card: its poster and name, the position it was left at
// (in seconds), and no second card.
int firstHistoryCard(const StepView& v) {
  EXPECT_GT(v.detail({40, 80, 80, 110}), 0.02) << "the first card's poster";
  EXPECT_GT(v.detail({130, 84, 190, 20}), 0.02) << "and its name";
  EXPECT_LT(v.detail({360, 70, 300, 130}), 0.01) << "and no second card";
  return v.closestText({142, 104, 54, 22}, clockTexts(), kes::Font::fontWithName("HelveticaNeue", 12),
                       kes::Color::colorWithWhite(0.6, 1));
}

// A new user opens the series and watches: the first episode from the
// chooser, 下一集, the third when the second ends, and 上一集.
std::vector<JourneyStep> seriesSteps() {
  return {
      {"launch", std::string("wait 1\n") + kSettle + "wait 1\ntap 300 400\nwait 1\ntap 300 400\n" + kSettle + "wait 1\n" +
                     kSettle,
       [](const StepView& v) { EXPECT_TRUE(colourful(v.meanColour({30, 70, 300, 220}))) << "the highlights"; }},
      {"the-series", kOpenTheSeries, expectDetailPage},
      {"watch-the-first-episode", chooseEpisode(1) + kSettle + kUntilItPlays,
       [](const StepView& v) {
         expectLinkAskedThenPlayed(v, 1);
         expectMovieShows(v);
       }},
      {"next-episode", std::string(kShowTheBars) + kNextEpisode + kSettle + kUntilItPlays,
       [](const StepView& v) {
         expectLinkAskedThenPlayed(v, 2);
         expectMovieShows(v);
       }},
      // Watched to its end, the second episode hands over to the third.
      {"the-next-episode-follows-at-the-end", kUntilTheNextEpisodeStarts + std::string(kSettle) + kUntilItPlays,
       [](const StepView& v) {
         expectLinkAskedThenPlayed(v, 3);
         expectMovieShows(v);
       }},
      // 上一集: the second episode kept the address its link gave.
      {"previous-episode", std::string(kShowTheBars) + kPreviousEpisode + kSettle + kUntilItPlays,
       [](const StepView& v) {
         const auto paths = newPaths(v);
         EXPECT_EQ(firstIndexOf(paths, linkOf(2)), paths.size()) << "no second ask";
         EXPECT_LT(firstIndexOf(paths, "/hls/ep1/index.m3u8"), paths.size()) << "its stream fetched";
         expectMovieShows(v);
       }},
  };
}

std::vector<JourneyStep> roadLaunch(std::shared_ptr<int> positionLeft) {
  const std::string swipe = "swipe 800 400 300 400 0.3\nwait 1\n" + std::string(kSettle);
  std::vector<JourneyStep> steps = seriesSteps();
  const std::vector<JourneyStep> more = {
      {"history-after-watching", std::string(kPlayerBack) + kBackAndWait + kHistoryPage,
       [positionLeft](const StepView& v) {
         *positionLeft = firstHistoryCard(v);
         EXPECT_GE(*positionLeft, 0) << "the position the second episode was left at";
       }},
      // 观看 on the card: the title's details (afresh, or from the reply cache
      // this soon after), then the episode's link.
      {"continue-from-the-history", std::string("tap 174 169\nwait 1\n") + kSettle + kUntilItPlays,
       [](const StepView& v) {
         expectLinkAskedThenPlayed(v, 2);
         expectMovieShows(v);
       }},
      {"back-to-the-history", kPlayerBack,
       [positionLeft](const StepView& v) { *positionLeft = firstHistoryCard(v); }},
      // The sixth page of the highlights: live clips, each its own stream.
      {"a-live-card", std::string(kBackAndWait) + swipe + swipe + swipe + swipe + swipe + "tap 512 160\nwait 1\n" + kSettle +
                          kUntilItPlays,
       [](const StepView& v) {
         const auto paths = newPaths(v);
         bool list = false, stream = false;
         for (const auto& path : paths) {
           list = list || path.starts_with("/playlist/");
           stream = stream || (path.starts_with("/hls/") && path.ends_with("/index.m3u8") && path != "/hls/ep1/index.m3u8");
         }
         EXPECT_TRUE(list) << "the clip's play list was asked";
         EXPECT_TRUE(stream) << "and its own stream fetched";
         EXPECT_TRUE(colourful(v.meanColour({300, 200, 424, 300}))) << "the clip's coloured picture: "
                                                                  << describe(v.meanColour({300, 200, 424, 300}));
       }},
      // The service answers this episode's link with an error.
      {"a-failing-link", std::string(kPlayerBack) + kHighlightsChannel + kOpenTheSeries + chooseEpisode(kFailingEpisode) +
                             kSettle + "wait 1\n",
       [](const StepView& v) {
         EXPECT_LT(firstIndexOf(newPaths(v), linkOf(kFailingEpisode)), newPaths(v).size()) << "its link was asked";
         expectAlert(v, "视频播放失败，先看看其他的吧");
         expectNothingPlayed(v);
       }},
      {"the-failed-play-left-no-history", std::string("tap 512 417\nwait 1\ntap 100 700\nwait 1\n") + kBackAndWait + kHistoryPage,
       [positionLeft](const StepView& v) {
         EXPECT_EQ(firstHistoryCard(v), *positionLeft) << "the history as it was";
       }},
      // Without a network the link cannot be asked: the prompt says so.
      // The client polls the network every 3 s of real time; each settle is a
      // quarter second of real quiet at least.
      {"a-link-offline", std::string(kBackAndWait) + kOpenTheSeries + "network none\n" + repeated("settle 5\n", 12) + "wait 3\n" +
                             chooseEpisode(kOfflineEpisode),
       [](const StepView& v) {
         EXPECT_EQ(firstIndexOf(newPaths(v), linkOf(kOfflineEpisode)), newPaths(v).size()) << "its link was not asked";
         expectNoNetworkPrompt(v);
         expectNothingPlayed(v);
       }},
      {"still-no-new-history", std::string("wait 3\ntap 100 700\nwait 1\n") + kBackAndWait + kHistoryPage,
       [positionLeft](const StepView& v) { EXPECT_EQ(firstHistoryCard(v), *positionLeft) << "the history as it was"; }},
  };
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

class PlayRoadJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    service.start();
    const JourneyFolder folder = JourneyFolder::make(std::string("play-road/") + ::testing::UnitTest::GetInstance()->current_test_info()->name(), service.baseUrl());
    work = folder.work;
    home = folder.home;
    config = folder.config;
  }

  kes::test::FixtureService service;
  std::string work, home, config;

  LaunchOptions options(const std::string& launch, std::vector<std::string> hostArguments) const {
    LaunchOptions o;
    o.hostArguments = std::move(hostArguments);
    o.config = config;
    o.home = home;
    o.screenshots = work + "/" + launch;
    o.limitSeconds = 300;
    // A new user's first launch: the guide opens the saved-filter panel.
    o.expectedErrorLines = {"Error occurs at: getCommonButtonContentArray ",
                            "Error occurs at: createFilterMenuItemButtons ",
                            "Error occurs at: currentShowFilterMenuArrayAddItems ",
                            "Error occurs at: ReloadDataWithType "};
    return o;
  }
};

TEST_F(PlayRoadJourney, EveryRoadPlaysWhatItNamesOnTheVirtualClock) {
  auto roads = options("roads", {"--headless", "--virtual-clock"});
  roads.prepareService = [](kes::test::FixtureService& s) { s.fault(linkOf(kFailingEpisode), "badEnvelope"); };
  auto positionLeft = std::make_shared<int>(-1);
  JourneyLaunch("roads", roadLaunch(positionLeft)).run(service, roads);
}

// The series' moves once more in a window on the real clock (run by CTest
// under xvfb-run; skipped without a display).
TEST_F(PlayRoadJourney, TheSeriesMovesInAWindow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  JourneyLaunch("window-series", seriesSteps()).run(service, options("window-series", {}));
}

}  // namespace
}  // namespace journey
