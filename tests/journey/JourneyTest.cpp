// The whole client as a user meets it: the real program against the fixture
// service, driven by its script through three launches on one home: the
// first walks through the screens, the second finds what the first left, the
// third runs with the network gone. Once headless on the virtual clock, once
// in a window under a virtual X server (the real clock: every wait for the
// network is a settle with a generous limit). Screenshots stay in
// build/screenshots/journey/<host>/<launch>/, one per step.
//
// Each step is one entry of a list: a screen that is still to come gets its
// step by adding an entry where the user would reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/journey/JourneyLaunch.h"
#include "tests/journey/JourneyScript.h"
#include "tests/support/ClientProcess.h"
#include "tests/support/FixtureService.h"
#include "tests/support/LoopbackPort.h"

namespace journey {
namespace {

namespace fs = std::filesystem;

// The player's bars hide after a while of play; on a loaded machine the
// virtual clock can pass that while a step waits for the movie. A tap on the
// bottom bar's empty middle brings hidden bars back and does nothing to shown
// ones, so the tap on a bar's button after it always lands on the button.
constexpr const char* kBarsShown = "tap 300 748\nwait 0.5\n";

// Colours the checks look for.

// A picture rather than a grey placeholder or a dimmed screen.
bool colourful(const kes::Color& c) {
  return std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue}) > 0.15;
}

// The main screen: card pictures where the big card and the right column's
// first card are (so the menu is closed and nothing dims the page), and the
// title in the title bar.
void expectMainScreen(const StepView& v) {
  EXPECT_TRUE(colourful(v.meanColour({30, 70, 300, 220}))) << "the big card's picture: " << describe(v.meanColour({30, 70, 300, 220}));
  EXPECT_TRUE(colourful(v.meanColour({690, 70, 300, 110}))) << "the right column's picture: " << describe(v.meanColour({690, 70, 300, 110}));
  EXPECT_GT(v.detail({440, 5, 150, 36}), 0.01) << "the title bar has its title";
}

// The detail page of 铁血暗涌: the orange watch and blue download buttons
// beside the poster, the comments card at the right.
void expectDetailPage(const StepView& v) {
  const kes::Color watch = v.meanColour({275, 372, 60, 28});
  const kes::Color download = v.meanColour({397, 372, 60, 28});
  EXPECT_GT(watch.red, 0.8) << describe(watch);
  EXPECT_LT(watch.blue, 0.3) << describe(watch);
  EXPECT_GT(download.blue, 0.7) << describe(download);
  EXPECT_LT(download.red, 0.4) << describe(download);
  EXPECT_GT(v.detail({540, 240, 440, 400}), 0.02) << "the comments are listed";
}

// The fixture's picture advert over the player: red at its left, blue at its
// right; the countdown in the top-right corner.
constexpr kes::Rect kCountDown{900, 56, 114, 28};
void expectAdvertPicture(const StepView& v) {
  const kes::Color left = v.meanColour({20, 150, 200, 400});
  const kes::Color right = v.meanColour({820, 150, 180, 400});
  EXPECT_TRUE(left.red > 0.7 && left.blue < 0.5) << "the advert's red side: " << describe(left);
  EXPECT_TRUE(right.blue > 0.45 && right.red < 0.3) << "the advert's blue side: " << describe(right);
}

// The movie list: the menu bar's three buttons in the top-left corner, and
// the region and sort-order panels below it. A panel row is 46 points high.
constexpr const char* kMovieChannel = "tap 990 23\nwait 1\ntap 880 139\nwait 1\nsettle 60\nwait 2\n";
constexpr const char* kFilterButton = "tap 105 23\nwait 1\n";
constexpr const char* kOrderButton = "tap 173 23\nwait 1\n";
constexpr const char* kHighlightsChannel = "tap 990 23\nwait 1\ntap 880 90\nwait 1\nsettle 60\nwait 1\n";

// A list page's third row of cards; empty when the list holds ten or fewer.
constexpr kes::Rect kThirdCardRow{420, 510, 580, 200};
constexpr kes::Rect kSecondCardPicture{430, 70, 160, 110};
// Where a panel lies over the list: the first column's second card.
constexpr kes::Rect kFirstColumnCard{25, 290, 180, 200};
// The title bar's text after the channel's name: the chosen filters.
constexpr kes::Rect kChosenFilterTitle{518, 10, 50, 30};

// The search panel: the top edge of the cloud's first keyword box (whatever
// its word) and the plain strip above it; in the tips list both lie between
// two tips' texts.
constexpr kes::Rect kFirstKeywordBox{628, 114, 10, 6};
constexpr kes::Rect kAboveTheKeywords{628, 101, 10, 6};

bool orange(const kes::Color& c) { return c.red > 0.75 && c.blue < 0.45 && c.red - c.blue > 0.35; }
// Orange text on a light row: the mean colour leans to red.
bool orangeText(const kes::Color& c) { return c.red - c.blue > 0.15; }

// Whether one of the list requests carries every pair.
bool askedForList(const StepView& v, const std::vector<std::pair<std::string, std::string>>& pairs) {
  for (const auto& request : v.requestsTo("/list/")) {
    const bool all = std::all_of(pairs.begin(), pairs.end(),
                                 [&](const auto& pair) { return queryValue(request, pair.first) == pair.second; });
    if (all) return true;
  }
  return false;
}

// The comment screen: rows of comments in both columns.
void expectCommentColumns(const StepView& v) {
  EXPECT_GT(v.detail({20, 95, 450, 600}), 0.02) << "the left column's comments";
  EXPECT_GT(v.detail({535, 95, 450, 600}), 0.02) << "the right column's comments";
}

// The orange mark of a page control at the bottom, centred on x.
void expectPageMark(const StepView& v, double x, const std::string& page) {
  const kes::Color mark = v.meanColour({x - 8, 741, 16, 12});
  EXPECT_TRUE(mark.red > 0.8 && mark.blue < 0.3) << page << "'s mark: " << describe(mark);
}


// The position the player's bar shows, in seconds (-1 when none shows).
int playerClock(const StepView& v) {
  return v.closestText({18, 696, 72, 22}, clockTexts(), kes::Font::systemFontOfSize(15), kes::Color::whiteColor());
}

// The movie plays: a picture, the clock past its start, the title bar.
void expectMoviePlaying(const StepView& v) {
  EXPECT_GT(v.detail({0, 60, 1024, 560}), 0.05) << "the movie shows";
  EXPECT_GE(playerClock(v), 1) << "the clock moves on";
  EXPECT_GT(v.detail({440, 8, 150, 28}), 0.02) << "the title bar's name";
}

// Played on until the bar's clock turns (the lower half of its digits, below
// the movie's picture).
std::string playOn() { return "until-changed 18 706 62 8 30\n"; }

// The first history card's position ("hh:mm:ss" below the name), in seconds.
int historyPosition(const StepView& v) {
  return v.closestText({142, 104, 54, 22}, clockTexts(), kes::Font::fontWithName("HelveticaNeue", 12),
                       kes::Color::colorWithWhite(0.6, 1));
}

// The history page: the watched episode first with its poster and the
// position it was left at, and no other card.
void expectHistoryOfTheWatchedEpisode(const StepView& v) {
  EXPECT_GT(v.detail({440, 5, 150, 36}), 0.02) << "its title";
  EXPECT_GT(v.detail({40, 80, 80, 110}), 0.02) << "the watched episode first, with its poster";
  EXPECT_GT(v.detail({130, 84, 190, 20}), 0.02) << "and its name";
  EXPECT_GE(historyPosition(v), 1) << "the position it was left at";
  EXPECT_LT(v.detail({360, 70, 300, 130}), 0.01) << "and nothing else";
}

// What the first launch's history card showed, for the second launch to find again.
int& positionLeft() {
  static int seconds = -1;
  return seconds;
}

// The download page with the two episodes' tiles, both finished: a poster
// and a name each, and no pause or resume button (a finished task has none).
void expectTwoFinishedDownloads(const StepView& v) {
  EXPECT_GT(v.detail({440, 5, 150, 36}), 0.02) << "its title";
  EXPECT_GT(v.detail({115, 70, 215, 110}), 0.02) << "the first episode's tile";
  EXPECT_GT(v.detail({447, 70, 215, 110}), 0.02) << "the second episode's tile";
  EXPECT_LT(v.detail({690, 70, 300, 110}), 0.01) << "and no third";
  EXPECT_LT(v.detail({261, 148, 77, 44}), 0.01) << "the first episode finished: no pause button";
  EXPECT_LT(v.detail({593, 148, 77, 44}), 0.01) << "the second finished too";
}

// Local play of the first tile: the loopback file server serves it, so none
// of its segments comes from the service.
constexpr const char* kPlayTheFirstTile = "tap 67 128\nwait 1\nuntil-changed 0 100 1024 500 60\nuntil-changed 0 100 1024 500 60\n";
void expectLocalPlay(const StepView& v) {
  expectMoviePlaying(v);
  for (const auto& request : v.newRequests())
    EXPECT_EQ(request["path"].get<std::string>().find("/hls/"), std::string::npos)
        << "local play asked the service for " << request["path"].get<std::string>();
}

// Segment fetches of the downloader (the player's carry its own agent).
size_t downloadFetches(const StepView& v, const std::string& path) {
  const auto found = v.requestsTo(path);
  return std::count_if(found.begin(), found.end(), [](const kes::Json& r) {
    return r["headers"].value("User-Agent", "").find("libmpv") == std::string::npos;
  });
}

std::string noticeFile(const std::string& folder) {
  const std::string path = folder + "/notice.json";
  kes::FileManager::writeFileAtomically(path, R"({"aps": {"badge": 1}, "customdata": {"msgID": "mid-10001"}})");
  return path;
}

std::vector<JourneyStep> firstLaunch(const std::string& notice) {
  // The list's second card before the sort order changes, to tell the new order.
  auto secondCard = std::make_shared<kes::Color>();
  return {
      {"launch", std::string("wait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         EXPECT_FALSE(v.requestsTo("/list/tags").empty()) << "the channel table was asked for";
         EXPECT_TRUE(near(v.meanColour({790, 520, 220, 180}), {0.92, 0.92, 0.92}))
             << "the first launch opens the menu: " << describe(v.meanColour({790, 520, 220, 180}));
         const kes::Color arrow = v.meanColour({510, 28, 100, 40});
         EXPECT_GT(arrow.red, 0.85) << "with the introduction's arrows: " << describe(arrow);
         EXPECT_LT(arrow.blue, 0.2) << describe(arrow);
       }},
      {"highlights", std::string(kCloseMenu) + "wait 1\n" + kCloseMenu + kSettle + "wait 1\n" + kSettle,
       [](const StepView& v) {
         expectMainScreen(v);
         EXPECT_FALSE(v.requestsTo("/pic/l01.jpg").empty()) << "the big card's picture was fetched";
       }},
      {"swipe-to-the-movie-list", std::string("swipe 800 400 300 400 0.3\nwait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         EXPECT_TRUE(v.askedFor("/list/tags", "type", "movie"));
         EXPECT_TRUE(colourful(v.meanColour({30, 70, 300, 220}))) << "the movie list's big card";
       }},
      // The movie channel from the menu. The first visit of a list channel
      // opens its saved-filter panel by itself under the guide's arrow.
      {"the-movie-channel", kMovieChannel,
       [](const StepView& v) {
         EXPECT_TRUE(askedForList(v, {{"type", "movie"}, {"region", "all"}, {"order", "pl"}}));
         EXPECT_TRUE(orange(v.meanColour({340, 74, 300, 14}))) << "the guide's arrow: " << describe(v.meanColour({340, 74, 300, 14}));
         EXPECT_GT(v.detail(kThirdCardRow), 0.02) << "a full first page of cards";
       }},
      // Away with the guide, then the filter panel: region 欧美 (the fourth row).
      {"filter-by-region", std::string("tap 600 400\nwait 1\n") + kFilterButton + "tap 136 69\nwait 1\ntap 136 207\nwait 1\n" +
                               kSettle + "wait 1\n",
       [secondCard](const StepView& v) {
         EXPECT_TRUE(askedForList(v, {{"type", "movie"}, {"region", "us"}, {"page", "1"}}));
         *secondCard = v.meanColour(kSecondCardPicture);
         EXPECT_TRUE(orangeText(v.meanColour({200, 62, 36, 14}))) << "the region row names the choice in orange: "
                                                              << describe(v.meanColour({200, 62, 36, 14}));
         EXPECT_GT(v.detail(kChosenFilterTitle), 0.02) << "the title names the region";
         EXPECT_LT(v.detail(kThirdCardRow), 0.01) << "fewer cards: the list holds only that region's films";
       }},
      // The sort-order panel: 评分最高 (the third row) closes it.
      {"sort-by-score", std::string(kOrderButton) + "tap 136 161\nwait 1\n" + kSettle + "wait 1\n",
       [secondCard](const StepView& v) {
         EXPECT_TRUE(askedForList(v, {{"type", "movie"}, {"region", "us"}, {"order", "ka"}}));
         EXPECT_FALSE(near(v.meanColour(kSecondCardPicture), *secondCard, 0.03)) << "the cards come in another order";
         EXPECT_GT(v.detail(kFirstColumnCard), 0.02) << "the panel is gone: the first column's card shows";
         EXPECT_GT(v.detail(kChosenFilterTitle), 0.02) << "the region stays chosen";
         EXPECT_LT(v.detail(kThirdCardRow), 0.01);
       }},
      // The right menu's search field: tips for the typed text.
      {"search-tips", std::string(kOpenMenu) + "tap 890 32\nwait 1\ntype 雪夜\nwait 0.5\n" + kSettle + "wait 0.5\n",
       [](const StepView& v) {
         EXPECT_TRUE(v.askedFor("/search/tip/", "key", "雪夜"));
         EXPECT_GT(v.detail({630, 120, 100, 28}), 0.02) << "the tips list";
         EXPECT_TRUE(near(v.meanColour(kFirstKeywordBox), v.meanColour(kAboveTheKeywords), 0.01)) << "and no keyword cloud";
       }},
      // Cleared: the hot keywords in their boxes.
      {"hot-keyword-cloud", std::string("key backspace\nkey backspace\nwait 0.5\n") + kSettle + "wait 0.5\n",
       [](const StepView& v) {
         EXPECT_FALSE(v.requestsTo("/tagcloud/").empty());
         const kes::Color box = v.meanColour(kFirstKeywordBox);
         const kes::Color ground = v.meanColour(kAboveTheKeywords);
         EXPECT_LT(box.red, ground.red - 0.02) << "a keyword box: " << describe(box) << " on " << describe(ground);
         EXPECT_GT(v.detail({630, 120, 100, 28}), 0.02) << "with its keyword";
       }},
      // The keyboard's search key: the results page slides in.
      {"search-results", std::string("type 科幻\nkey return\nwait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         const auto searches = v.requestsTo("/search/");
         ASSERT_EQ(searches.size(), 1u);
         EXPECT_EQ(queryValue(searches[0], "key"), "科幻");
         EXPECT_EQ(queryValue(searches[0], "page"), "1");
         EXPECT_GT(v.detail({400, 5, 230, 36}), 0.02) << "the title with the number of results";
         EXPECT_TRUE(colourful(v.meanColour({35, 78, 124, 180}))) << "the first card's picture";
         EXPECT_TRUE(colourful(v.meanColour({533, 524, 124, 180}))) << "the sixth card's picture";
       }},
      {"results-page-2", std::string("swipe 800 400 200 400 0.3\nwait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         const auto searches = v.requestsTo("/search/");
         ASSERT_EQ(searches.size(), 2u);
         EXPECT_EQ(queryValue(searches[1], "key"), "科幻");
         EXPECT_EQ(queryValue(searches[1], "page"), "2");
         EXPECT_TRUE(colourful(v.meanColour({35, 78, 124, 180}))) << "page 2's first card";
         EXPECT_GT(v.detail({170, 80, 200, 25}), 0.02) << "with its name";
       }},
      {"back-from-the-results", std::string(kBack) + "wait 1\n",
       [](const StepView& v) {
         EXPECT_GT(v.detail(kChosenFilterTitle), 0.02) << "the filtered movie list again";
         EXPECT_GT(v.detail(kFirstColumnCard), 0.02);
         EXPECT_LT(v.detail(kThirdCardRow), 0.01);
       }},
      {"the-highlights-again", kHighlightsChannel, expectMainScreen},
      {"swipe-back-to-the-highlights", std::string("swipe 300 400 800 400 0.3\nwait 1\n") + kSettle + "wait 1\n",
       expectMainScreen},
      {"open-a-title", std::string("tap 512 160\nwait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         expectDetailPage(v);
         EXPECT_FALSE(v.requestsTo("/media/").empty()) << "the title's data was asked for";
       }},
      {"comments", std::string("tap 764 725\nwait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         expectCommentColumns(v);
         expectPageMark(v, 482, "the first of the comment pages");
       }},
      // Screen page 3 shows comments 29 to 42: the second request page of 28.
      {"comments-later-pages",
       std::string("swipe 800 400 200 400 0.3\nwait 1\n") + kSettle + "swipe 800 400 200 400 0.3\nwait 1\n" + kSettle +
           "wait 1\n",
       [](const StepView& v) {
         EXPECT_TRUE(v.askedFor("/vote/", "page", "2")) << "the next page of comments was asked for";
         expectCommentColumns(v);
         expectPageMark(v, 512, "the third comment page");
       }},
      {"back-from-the-comments", std::string(kBack) + "wait 1\n", expectDetailPage},
      {"plot", std::string("tap 764 130\nwait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         EXPECT_GT(v.detail({20, 60, 470, 130}), 0.02) << "the synopsis in the first column";
         EXPECT_GT(v.detail({530, 60, 470, 640}), 0.02) << "the episodes' plots go on in the second";
         EXPECT_FALSE(colourful(v.meanColour({275, 372, 60, 28}))) << "no detail page under it";
         expectPageMark(v, 497, "the first plot page");
       }},
      {"back-from-the-plot", std::string(kBack) + "wait 1\n", expectDetailPage},
      {"stills", std::string("tap 270 510\nwait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         EXPECT_TRUE(v.askedFor("/picture/", "pictype", "still")) << "the stills were asked for";
         EXPECT_TRUE(near(v.meanColour({0, 60, 100, 540}), {0, 0, 0})) << "the viewer's black ground";
         EXPECT_TRUE(colourful(v.meanColour({300, 100, 424, 450}))) << "the first still, large";
         EXPECT_TRUE(colourful(v.meanColour({30, 645, 140, 60}))) << "the strip of stills below, the first framed";
         EXPECT_GT(v.detail({20, 635, 984, 105}), 0.05) << "and the others beside it";
         EXPECT_GT(v.detail({400, 5, 224, 36}), 0.02) << "the title with the still's number";
       }},
      // The picture lands in the pictures folder (see expectASavedStill).
      {"save-a-still", "tap 984 23\nwait 0.5\n",
       [](const StepView& v) {
         const kes::Color panel = v.meanColour({400, 305, 220, 30});
         EXPECT_LT(panel.red + panel.green + panel.blue, 0.75) << "the dark prompt over the still: " << describe(panel);
         EXPECT_GT(v.detail({400, 330, 220, 100}), 0.05) << "its mark and its text";
       }},
      {"back-from-the-stills", std::string("wait 2\n") + kBack + "wait 1\n", expectDetailPage},
      // The movie needs real time: the step waits until it moves.
      {"watch", std::string("tap 321 386\nwait 1\ntap 235 283\nwait 1\n") + kSettle +
                    "until-changed 0 100 1024 500 60\nuntil-changed 0 100 1024 500 60\n",   // the bars show for 5 s
       [](const StepView& v) {
         EXPECT_FALSE(v.requestsTo("/hls/ep1/index.m3u8").empty()) << "the episode's playlist was fetched";
         EXPECT_FALSE(v.requestsTo("/hls/ep1/seg0.ts").empty()) << "and its first segment";
         EXPECT_GT(v.detail({0, 60, 1024, 560}), 0.05) << "the movie shows";
         EXPECT_GT(v.detail({15, 695, 160, 25}), 0.02) << "the control bar's times";
         EXPECT_GT(v.detail({440, 8, 150, 28}), 0.02) << "the title bar's name";
       }},
      {"watch-on", playOn(), expectMoviePlaying},
      {"back-from-the-player", std::string("tap 40 23\nwait 1\n") + kSettle + "wait 1\n", expectDetailPage},
      {"choose-two-episodes-to-download",
       std::string("tap 443 386\nwait 1\ntap 235 283\nwait 0.5\n") + kSettle + "wait 0.5\ntap 327 283\nwait 0.5\n" +
           kSettle + "wait 0.5\n",
       [](const StepView& v) {
         const kes::Color chosen = v.meanColour({200, 268, 30, 30});
         const kes::Color second = v.meanColour({292, 268, 30, 30});
         const kes::Color open = v.meanColour({384, 268, 30, 30});
         EXPECT_LT(chosen.red, open.red - 0.02) << "a chosen episode's tile is greyed";
         EXPECT_LT(second.red, open.red - 0.02) << "both are";
         EXPECT_EQ(v.requestsTo("/hls/ep1/index.m3u8").empty(), false);
       }},
      {"back-to-the-main-screen", std::string("tap 100 700\nwait 1\n") + kBack + "wait 1\n" + kSettle + "wait 1\n",
       expectMainScreen},
      // Each episode's playlist and segments, fetched by the downloader; the
      // wait ends when no transfer runs any more.
      {"the-downloads-complete", "settle 120\nwait 1\n",
       [](const StepView& v) {
         expectMainScreen(v);
         EXPECT_EQ(pathsUnder(v.requests(), "/download/").size(), 2u) << "the two episodes' download information";
         for (int n = 0; n < 10; ++n) {
           const std::string segment = "/hls/ep1/seg" + std::to_string(n) + ".ts";
           EXPECT_GE(downloadFetches(v, segment), 2u) << segment << " for both episodes";
         }
       }},
      {"download-page", std::string(kOpenMenu) + "tap 875 430\nwait 1.5\n", expectTwoFinishedDownloads},
      {"play-the-downloaded-episode", kPlayTheFirstTile + playOn(), expectLocalPlay},
      {"back-from-local-play", "tap 40 23\nwait 1\n", expectTwoFinishedDownloads},
      {"history-page", std::string(kBack) + "wait 1\n" + kOpenMenu + "tap 875 479\nwait 1.5\n",
       [](const StepView& v) {
         expectHistoryOfTheWatchedEpisode(v);
         positionLeft() = historyPosition(v);
       }},
      // Away from the client, the user taps a notice.
      {"push-notice-opens-a-title", std::string(kBack) + "wait 1\nbackground\nwait 1\npush " + notice +
                                        "\nforeground\nwait 1\n" + kSettle + "wait 1\n" + kSettle + "wait 1\n",
       [](const StepView& v) {
         EXPECT_TRUE(v.askedFor("/api/loadcustomdata.php", "msgid", "mid-10001"));
         EXPECT_GT(v.detail({36, 77, 220, 330}), 0.02) << "a detail page with its poster";
       }},
      // Away a while: the client fetches the advert materials in the
      // background, so the next movie starts with the pre-roll.
      {"pre-roll-advert", std::string("background\n") + kSettle + "wait 1\nforeground\nwait 1\n" + kSettle +
                              "tap 321 386\nwait 1\n" + kSettle + "wait 0.5\n",
       [](const StepView& v) {
         EXPECT_FALSE(v.requestsTo("/ad/material/advert-picture.png").empty()) << "the picture advert was fetched";
         EXPECT_FALSE(v.requestsTo("/control/ipad-ad-delivery.json").empty()) << "and the delivery asked for";
         expectAdvertPicture(v);
         EXPECT_GT(v.detail(kCountDown), 0.02) << "the countdown";
       }},
      {"advertiser-page", std::string("tap 512 400\nwait 1\n") + kSettle + "wait 0.5\n",
       [](const StepView& v) {
         EXPECT_FALSE(v.requestsTo("/ad/page").empty()) << "the advertiser's page was asked for";
         EXPECT_TRUE(near(v.meanColour({300, 300, 500, 300}), {1, 1, 1}, 0.03))
             << "the white sheet over the advert: " << describe(v.meanColour({300, 300, 500, 300}));
         EXPECT_GT(v.detail({64, 5, 896, 36}), 0.01) << "the page's title in the sheet's bar";
         EXPECT_GT(v.detail({0, 46, 400, 80}), 0.01) << "the page's heading";
       }},
      // Closed at once: the advert goes on from where it paused.
      {"advert-goes-on", std::string("tap 31 22\nwait 1\n"),
       [](const StepView& v) {
         expectAdvertPicture(v);
         EXPECT_GT(v.detail(kCountDown), 0.02) << "the countdown";
       }},
      // Left before the movie starts: the title stays out of the history.
      {"back-from-the-advert", std::string("tap 40 23\nwait 1\n") + kSettle + "wait 1\n", expectDetailPage},
      {"settings", std::string(kBack) + "wait 1\n" + kOpenMenu + "tap 1000 745\nwait 1\n",
       [](const StepView& v) {
         EXPECT_TRUE(near(v.meanColour({300, 300, 420, 300}), {0.94, 0.94, 0.96}))
             << "the settings panel: " << describe(v.meanColour({300, 300, 420, 300}));
       }},
      {"feedback-sent",
       "tap 512 184\nwait 0.5\ntap 512 280\ntype 播放时声音和画面不同步。\nwait 0.5\ntap 512 452\n"
       "type 12345@qq.com\nkey return\nwait 1\ntap 512 571\nwait 0.5\nsettle 60\nwait 0.5\n",
       [](const StepView& v) {
         const auto posts = v.requestsTo("/api/vask_feedback");
         ASSERT_EQ(posts.size(), 1u);
         EXPECT_EQ(posts[0]["form"]["askDescription"], "播放时声音和画面不同步。");
         EXPECT_EQ(posts[0]["form"]["contact-value"], "12345@qq.com");
         const kes::Color mark = v.meanColour({495, 235, 30, 12});
         EXPECT_GT(mark.red, 0.85) << "the thanks view's orange mark: " << describe(mark);
         EXPECT_LT(mark.blue, 0.3) << describe(mark);
       }},
      {"about", "tap 302 107\nwait 0.5\ntap 512 234\nwait 0.5\n",
       [](const StepView& v) {
         const kes::Color icon = v.meanColour({470, 220, 20, 20});
         EXPECT_LT(icon.red + icon.green + icon.blue, 0.8) << "the about page's dark icon: " << describe(icon);
         EXPECT_GT(v.detail({380, 400, 260, 80}), 0.01) << "and its lines";
       }},
      {"settings-closed", "tap 302 107\nwait 0.5\ntap 722 107\nwait 1\n", expectMainScreen},
  };
}

// The same home again: no introduction this time, the main screen at once.
std::vector<JourneyStep> secondLaunch() {
  return {
      {"launch-on-the-same-home", std::string("wait 1\n") + kSettle + "wait 1\n" + kSettle + "wait 1\n",
       [](const StepView& v) {
         EXPECT_TRUE(near(v.meanColour({790, 520, 220, 180}), {0.92, 0.92, 0.92})) << "the menu opens";
         EXPECT_FALSE(colourful(v.meanColour({510, 28, 100, 40}))) << "without the introduction this time";
         // The badge counts unfinished tasks: both episodes finished during the first launch.
         const kes::Color badge = v.meanColour({918, 418, 8, 8});
         EXPECT_FALSE(badge.red > 0.8 && badge.green < 0.3) << "no download badge left: " << describe(badge);
       }},
      {"close-the-menu", std::string(kCloseMenu) + kSettle + "wait 1\n", expectMainScreen},
      {"the-title-again", std::string("tap 512 160\nwait 1\n") + kSettle + "wait 1\n", expectDetailPage},
      {"back", std::string(kBack) + "wait 1\n", expectMainScreen},
      {"history-as-left", std::string(kOpenMenu) + "tap 875 479\nwait 1.5\n",
       [](const StepView& v) {
         expectHistoryOfTheWatchedEpisode(v);
         EXPECT_EQ(historyPosition(v), positionLeft()) << "the position the first launch showed";
       }},
      {"downloads-as-left", std::string(kBack) + "wait 1\n" + kOpenMenu + "tap 875 430\nwait 1.5\n",
       expectTwoFinishedDownloads},
      {"back-from-the-downloads", std::string(kBack) + "wait 1\n", expectMainScreen},
      // The first five launches open a list channel's saved-filter panel by
      // themselves, now without the guide: the combination chosen in the
      // first launch is there.
      {"the-saved-filter", kMovieChannel,
       [](const StepView& v) {
         EXPECT_TRUE(askedForList(v, {{"type", "movie"}, {"region", "all"}}));
         EXPECT_FALSE(askedForList(v, {{"type", "movie"}, {"region", "us"}})) << "nothing is applied by itself";
         EXPECT_GT(v.detail({15, 55, 60, 28}), 0.02) << "the saved combination's row";
         EXPECT_LT(v.detail({15, 101, 240, 28}), 0.01) << "and only that one";
         EXPECT_FALSE(orange(v.meanColour({340, 74, 300, 14}))) << "no guide this time";
       }},
      {"apply-the-saved-filter", std::string("tap 136 69\nwait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         EXPECT_TRUE(askedForList(v, {{"type", "movie"}, {"region", "us"}, {"page", "1"}}));
         EXPECT_GT(v.detail(kChosenFilterTitle), 0.02) << "the title names the region";
         EXPECT_GT(v.detail(kFirstColumnCard), 0.02) << "the panel is gone";
         EXPECT_LT(v.detail(kThirdCardRow), 0.01) << "only that region's films";
       }},
      // The about page's check for a newer version: the service offers none.
      {"check-for-updates",
       std::string(kOpenMenu) + "tap 1000 745\nwait 1\ntap 512 234\nwait 0.5\ntap 512 610\nwait 0.3\n" + kSettle + "wait 0.3\n",
       [](const StepView& v) {
         EXPECT_GE(v.requestsTo("/update/check_ios.php").size(), 2u) << "asked at launch and once more";
         const kes::Color prompt = v.meanColour({400, 310, 40, 40});
         EXPECT_LT(prompt.red + prompt.green + prompt.blue, 1.2) << "the dark prompt over the about page: " << describe(prompt);
         EXPECT_GT(v.detail({420, 400, 184, 40}), 0.02) << "with its line";
       }},
      {"settings-closed-again", "wait 2\ntap 302 107\nwait 0.5\ntap 722 107\nwait 1\n",
       [](const StepView& v) { EXPECT_GT(v.detail(kChosenFilterTitle), 0.02) << "the filtered movie list again"; }},
  };
}

// Inside the panel of a prompt in the middle of the screen.
constexpr kes::Rect kPromptPanel{400, 310, 220, 150};

// A title bar under an alert's mask: darker than any bare one.
bool dimmed(const kes::Color& c) { return c.red + c.green + c.blue < 2.2; }

// The "no network" picture and line of an empty page (a list channel's or
// a title's): the red stroke across the picture's top left (in the region),
// its line below. The prompts of the moment lie over the picture's middle:
// what is checked here lies beside them.
void expectNoNetworkView(const StepView& v, const kes::Rect& stroked) {
  const kes::Color stroke = v.meanColour(stroked);
  EXPECT_GT(stroke.red - stroke.blue, 0.1) << "the picture's red stroke: " << describe(stroke);
  EXPECT_GT(v.detail({352, 440, 36, 24}), 0.02) << "its line's start";
  EXPECT_GT(v.detail({636, 440, 40, 24}), 0.02) << "and its end";
  EXPECT_LT(v.detail({20, 60, 340, 640}), 0.005) << "and no cards or panels";
  EXPECT_GT(v.detail({440, 5, 150, 36}), 0.01) << "the title bar's name";
}

// The service is gone and the client sees no network from its start
// (KES_FORCE_NETWORK, see walk()): the pages it had come from its caches,
// the downloads play, and the rest says there is no network.
std::vector<JourneyStep> offlineLaunch() {
  const std::string swipe = "swipe 800 400 300 400 0.3\nwait 1\n";
  return {
      // Finished downloads and no network: the alert offers them at once.
      // The guide's menu stays shut offline.
      {"launch-without-a-network", std::string("wait 2\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         const kes::Color box = v.meanColour({380, 313, 264, 24});
         EXPECT_TRUE(box.blue > box.red + 0.1 && box.red < 0.2) << "the alert's dark blue box: " << describe(box);
         EXPECT_EQ(v.closestText({376, 352, 272, 24},
                                 {"网络不可用，请检查网络连接或观看", "网络连接不可用，请检查后重试", "视频播放失败，先看看其他的吧"},
                                 kes::Font::systemFontOfSize(16), kes::Color::whiteColor()),
                   0)
             << "the alert's first line";
         // The cancel button's title is a size larger than the other's.
         const std::vector<std::string> buttons{"取消", "离线观看", "确定", "立即更新"};
         const kes::Color white = kes::Color::whiteColor();
         EXPECT_EQ(v.closestText({396, 412, 100, 32}, buttons, kes::Font::boldSystemFontOfSize(18), white), 0)
             << "its cancel button";
         EXPECT_EQ(v.closestText({528, 412, 100, 32}, buttons, kes::Font::boldSystemFontOfSize(17), white), 1)
             << "and the other";
         const kes::Color bar = v.meanColour({100, 5, 300, 36});
         EXPECT_TRUE(dimmed(bar)) << "the page below is dimmed: " << describe(bar);
         EXPECT_GT(v.detail({30, 70, 300, 220}), 0.02) << "the cached highlights under it";
         EXPECT_GT(v.detail({790, 520, 220, 180}), 0.02) << "and no menu over them";
       }},
      // 离线观看: the download page slides in.
      {"watch-offline", "tap 578 428\nwait 1.5\n",
       [](const StepView& v) {
         expectTwoFinishedDownloads(v);
         EXPECT_FALSE(dimmed(v.meanColour({100, 5, 300, 36}))) << "the alert is gone";
       }},
      // The loopback file server needs no network.
      {"local-play-offline", kPlayTheFirstTile + playOn(), expectMoviePlaying},
      {"back-from-local-play-offline", "tap 40 23\nwait 1\n", expectTwoFinishedDownloads},
      {"the-cached-highlights", std::string(kBack) + "wait 1\n", expectMainScreen},
      // The TV channel, never opened before: no cached list.
      {"a-channel-without-a-cache", "tap 990 23\nwait 1\ntap 880 188\nwait 1\n" + std::string(kSettle) + "wait 3\n",
       [](const StepView& v) {
         expectNoNetworkView(v, {476, 305, 14, 12});
         EXPECT_EQ(v.closestText({350, 436, 340, 30}, {"网络不可用，请检查网络连接", "暂无相关影片"},
                                 kes::Font::fontWithName("HelveticaNeue", 25), kes::Color::colorWithWhite(0.549, 1)),
                   0)
             << "the line";
         const kes::Color cloud = v.meanColour({566, 350, 24, 24});
         EXPECT_LT(cloud.red + cloud.green + cloud.blue, 2.1) << "the grey cloud: " << describe(cloud);
       }},
      {"the-highlights-again", kHighlightsChannel, expectMainScreen},
      // The title opened in the first launch, from the reply cache. The
      // no-network prompt may lie over the page's middle.
      {"a-title-from-the-cache", std::string("tap 512 160\nwait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         const kes::Color watch = v.meanColour({275, 372, 60, 28});
         EXPECT_TRUE(watch.red > 0.8 && watch.blue < 0.3) << "the watch button: " << describe(watch);
         EXPECT_GT(v.detail({36, 77, 220, 330}), 0.02) << "the poster";
         EXPECT_GT(v.detail({36, 475, 340, 80}), 0.05) << "the cached stills";
         EXPECT_GT(v.detail({640, 240, 340, 400}), 0.02) << "the cached comments";
         EXPECT_GT(v.detail({440, 5, 150, 36}), 0.01) << "its name in the title bar";
       }},
      {"back-from-the-cached-title", std::string(kBack) + "wait 1\n", expectMainScreen},
      // The big card's title was never opened: nothing to show but that.
      {"a-title-without-a-cache", std::string("tap 180 240\nwait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) { expectNoNetworkView(v, {462, 289, 12, 9}); }},
      {"back-from-the-title-without-a-cache", std::string(kBack) + "wait 1\n", expectMainScreen},
      // The sixth page of the highlights: live clips, played from the
      // service only. Each page turn says there is no network; the wait lets
      // those prompts pass.
      {"the-live-clips", swipe + swipe + swipe + swipe + swipe + "wait 6\n",
       [](const StepView& v) {
         EXPECT_GT(v.detail({440, 5, 150, 36}), 0.01) << "the page's title";
         EXPECT_GT(v.detail({118, 196, 125, 88}), 0.02) << "the big card's play mark";
         EXPECT_GT(v.detail({360, 195, 300, 30}), 0.02) << "a clip's name";
         const kes::Color middle = v.meanColour(kPromptPanel);
         EXPECT_GT(middle.red + middle.green + middle.blue, 2.4) << "no prompt over the page yet: " << describe(middle);
       }},
      // A clip shows the no-network prompt when its press comes through.
      {"watch-a-clip-offline",
       "tap 512 160\nuntil-changed 400 310 220 150 30\nwait 0.5\n",   // the panel's place, as kPromptPanel
       [](const StepView& v) {
         const kes::Color panel = v.meanColour({396, 306, 60, 36});
         EXPECT_LT(panel.red + panel.green + panel.blue, 0.9) << "the prompt's dark panel: " << describe(panel);
         const kes::Color cross = v.meanColour({518, 376, 18, 18});
         EXPECT_GT(cross.red - cross.blue, 0.2) << "its picture's red cross: " << describe(cross);
         EXPECT_EQ(v.closestText({400, 404, 224, 32}, {"网络不可用，请检查后重试", "无法获取数据，请稍后再试", "网络连接不可用，请检查后重试"},
                                 kes::Font::systemFontOfSize(16), kes::Color::whiteColor()),
                   0)
             << "its line";
       }},
  };
}

// What the first launch left on disk: both chosen episodes downloaded, each
// task folder holding the playlist and the service's segments, whole.
void expectTwoDownloadedEpisodes(const std::string& home) {
  const std::string videos = home + "/Documents/kestrovaVideo";
  const std::string sample = std::string(KES_SOURCE_DIR) + "/tools/fixture-service/data/hls/ep1";
  const auto folders = kes::FileManager::list(videos);
  ASSERT_EQ(folders.size(), 2u) << "the two episodes' task folders below " << videos;
  for (const auto& folder : folders) {
    const std::string task = videos + "/" + folder;
    EXPECT_TRUE(fs::exists(task + "/index.m3u8")) << task;
    for (int n = 0; n < 10; ++n) {
      const std::string segment = "/seg" + std::to_string(n) + ".ts";
      std::error_code missing;
      EXPECT_EQ(fs::file_size(task + segment, missing), fs::file_size(sample + segment)) << task + segment;
    }
  }
}

// The still saved in the first launch: one picture of its own in the
// pictures folder of the home (the client's HOME is the journey's home).
void expectASavedStill(const std::string& home) {
  const std::string pictures = home + "/Pictures";
  const auto files = kes::FileManager::list(pictures);
  ASSERT_EQ(files.size(), 1u) << "the still saved in save-a-still, below " << pictures;
  EXPECT_TRUE(files[0].starts_with("Kestrova_") && files[0].ends_with(".png")) << files[0];
  const kes::Image still = kes::Image::imageWithContentsOfFile(pictures + "/" + files[0]);
  ASSERT_FALSE(still.isNull()) << files[0] << " is no picture";
  EXPECT_GT(still.pixelWidth(), 100);
  EXPECT_GT(still.pixelHeight(), 100);
}

// The launch counters in the preference file, as the launches left them: each
// launch counts itself and the introduction's two automatic openings.
void expectLaunchCounters(const std::string& home, int launches) {
  const auto preferences = kes::PropertyList::read(home + "/Documents/iPadKestrova.plist");
  ASSERT_TRUE(preferences) << "no preference file";
  const kes::Json count = (*preferences)["Root"]["Preference"]["Count"];
  EXPECT_EQ(count["LauchCount"], launches) << count.dump();
  EXPECT_EQ(count["NavigationCount"]["kesDisplayNavigationCount"], launches);
  EXPECT_EQ(count["MenuCount"]["kesDisplayCommonMenuCount"], launches);
}

class Journey : public ::testing::Test {
 protected:
  void SetUp() override {
    service.start();
    const JourneyFolder folder = JourneyFolder::make(host(), service.baseUrl());
    work = folder.work;
    home = folder.home;
    config = folder.config;
  }

  virtual std::string host() const = 0;
  virtual std::vector<std::string> hostArguments() const = 0;

  LaunchOptions options(const std::string& launch) const {
    LaunchOptions o;
    o.hostArguments = hostArguments();
    o.config = config;
    o.home = home;
    o.screenshots = work + "/" + launch;
    o.expectedErrorLines = expectedErrorLines(launch);
    return o;
  }

  // The error lines each launch provokes. The first: the new user's saved-
  // filter file is empty when the guide opens its panel and when the filter
  // panel saves the first combination, and the highlights, where the walk
  // returns, have no filter menu.
  static std::vector<std::string> expectedErrorLines(const std::string& launch) {
    if (launch == "first")
      return {"Error occurs at: getCommonButtonContentArray ", "Error occurs at: createFilterMenuItemButtons ",
              "Error occurs at: currentShowFilterMenuArrayAddItems "};
    // The second: applying the only saved combination empties the file for a
    // moment before the combination is written back as the newest.
    if (launch == "second") return {"Error occurs at: getCommonButtonContentArray "};
    // Offline: the six filter-menu asks fail, and the highlights have no
    // filter menu when the walk returns to them from a list channel.
    if (launch == "offline")
      return {"Error occurs at: ReloadDataWithType ", "Error occurs at: currentShowFilterMenuArrayAddItems "};
    return {};
  }

  void walk() {
    JourneyLaunch("first", firstLaunch(noticeFile(work))).run(service, options("first"));
    if (HasFailure()) return;
    expectTwoDownloadedEpisodes(home);
    expectASavedStill(home);
    expectLaunchCounters(home, 1);
    JourneyLaunch("second", secondLaunch()).run(service, options("second"));
    if (HasFailure()) return;
    expectLaunchCounters(home, 2);
    auto offline = options("offline");
    service.stop();   // every server role now points at a closed port
    // The client's network monitor reads this at its first poll: no network
    // from the start. Unset again however the launch ends.
    struct NoNetwork {
      NoNetwork() { setenv("KES_FORCE_NETWORK", "none", 1); }
      ~NoNetwork() { unsetenv("KES_FORCE_NETWORK"); }
    } noNetwork;
    JourneyLaunch("offline", offlineLaunch()).run(service, offline);
  }

  kes::test::FixtureService service;
  std::string work, home, config;
};

class HeadlessJourney : public Journey {
  std::string host() const override { return "headless"; }
  std::vector<std::string> hostArguments() const override { return {"--headless", "--virtual-clock"}; }
};

class WindowJourney : public Journey {
  std::string host() const override { return "window"; }
  std::vector<std::string> hostArguments() const override { return {}; }
};

TEST_F(HeadlessJourney, OnTheVirtualClock) { walk(); }

// Run by CTest under xvfb-run (see CMakeLists.txt); skipped without a display.
TEST_F(WindowJourney, InAWindow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  walk();
}

// ---- The download page's and the history page's corners, and the empty
// search: a launch that watches one episode and downloads two, then (after
// the test took one task's files away, as the system does when it frees
// space) a launch that deletes tasks, meets the alerts and the full disk.

// The download page's tiles: posters at the left of each, a delete mark on
// each tile's top-left corner in edit mode.
constexpr const char* kDownloadPage = "tap 990 23\nwait 1\ntap 875 430\nwait 1.5\n";
constexpr const char* kHistoryPage = "tap 990 23\nwait 1\ntap 875 479\nwait 1.5\n";
constexpr const char* kBarButtonRight = "tap 984 23\nwait 1\n";   // 编辑 / 完成, 清空 on the history page
constexpr kes::Rect kFirstTile{115, 70, 215, 110};
constexpr kes::Rect kSecondTile{447, 70, 215, 110};
// Inside each tile's red delete mark, left of the tile's own edge.
constexpr kes::Rect kFirstDeleteMark{17, 66, 4, 4};
constexpr kes::Rect kSecondDeleteMark{349, 66, 4, 4};

bool red(const kes::Color& c) { return c.red > 0.7 && c.green < 0.35 && c.blue < 0.35; }
constexpr kes::Rect kBarButtonTitle{950, 10, 68, 26};
// The alert's message and its buttons in the screen's middle.
constexpr kes::Rect kAlertMessageArea{362, 330, 300, 40};

// The tasks whose download information was asked for, in order.
std::vector<std::string> downloadInfoTasks(const kes::Json& requests) {
  const std::string prefix = "/download/";
  std::vector<std::string> tasks;
  for (const auto& path : pathsUnder(requests, prefix)) tasks.push_back(path.substr(prefix.size()));
  return tasks;
}

// Which empty page's line shows below its picture: 0 downloads, 1 history.
int emptyPageText(const StepView& v) {
  return v.closestText({423, 465, 178, 26}, {"暂无下载影片", "暂无观看记录"}, kes::Font::fontWithName("HelveticaNeue", 25),
                       kes::Color::rgb255(140, 140, 140));
}

// Whether the right bar button reads 编辑 or 完成.
int barButtonTitle(const StepView& v) {
  return v.closestText(kBarButtonTitle, {"编辑", "完成"}, kes::Font::fontWithName("HelveticaNeue", 14),
                       kes::Color::rgb255(245, 245, 245));
}

// A dimmed screen under an alert box: the corners darker than the page's grey.
void expectAlert(const StepView& v, const std::string& message) {
  const kes::Color corner = v.meanColour({0, 400, 200, 300});
  EXPECT_LT(corner.red, 0.6) << "the page is dimmed under the alert: " << describe(corner);
  EXPECT_EQ(v.closestText(kAlertMessageArea, {message, "网络不可用，请检查网络连接或观看下载影片", "视频播放失败，先看看其他的吧"},
                          kes::Font::systemFontOfSize(16), kes::Color::whiteColor()),
            0)
      << "the alert says: " << message;
}

std::vector<JourneyStep> cornerDownloadLaunch(std::shared_ptr<std::vector<std::string>> tasks) {
  return {
      {"launch", std::string("wait 1\n") + kSettle + "wait 1\n" + kCloseMenu + "wait 1\n" + kCloseMenu + kSettle +
                     "wait 1\n" + kSettle,
       expectMainScreen},
      // A keyword no title, person or filter holds.
      {"search-without-results", std::string(kOpenMenu) + "tap 890 32\nwait 1\ntype 查无此片\nkey return\nwait 1\n" +
                                     kSettle + "wait 1\n",
       [](const StepView& v) {
         const auto searches = v.requestsTo("/search/");
         ASSERT_EQ(searches.size(), 1u);
         EXPECT_EQ(queryValue(searches[0], "key"), "查无此片");
         EXPECT_EQ(v.closestText({423, 465, 178, 42}, {"暂无相关影片", "网络不可用，请检查网络连接"},
                                 kes::Font::fontWithName("HelveticaNeue", 25), kes::Color::rgb255(140, 140, 140)),
                   0)
             << "the empty results";
         EXPECT_GT(v.detail({423, 290, 178, 166}), 0.02) << "with its picture";
         EXPECT_LT(v.detail({30, 70, 300, 200}), 0.01) << "and no card";
       }},
      {"back-from-the-empty-results", std::string(kBack) + "wait 1\n", expectMainScreen},
      {"open-a-title", std::string("tap 512 160\nwait 1\n") + kSettle + "wait 1\n", expectDetailPage},
      {"watch", std::string("tap 321 386\nwait 1\ntap 235 283\nwait 1\n") + kSettle +
                    "until-changed 0 100 1024 500 60\nuntil-changed 0 100 1024 500 60\n" + playOn(),
       expectMoviePlaying},
      {"back-from-the-player", std::string("tap 40 23\nwait 1\n") + kSettle + "wait 1\n", expectDetailPage},
      {"download-two-episodes",
       std::string("tap 443 386\nwait 1\ntap 235 283\nwait 0.5\n") + kSettle + "wait 0.5\ntap 327 283\nwait 0.5\n" +
           kSettle + "wait 0.5\ntap 100 700\nwait 1\n" + kBack + "wait 1\nsettle 120\nwait 1\n",
       [tasks](const StepView& v) {
         *tasks = downloadInfoTasks(v.requests());
         EXPECT_EQ(tasks->size(), 2u) << "the two episodes' download information";
         expectMainScreen(v);
       }},
      {"download-page", kDownloadPage, expectTwoFinishedDownloads},
  };
}

std::vector<JourneyStep> cornerSecondLaunch() {
  return {
      {"launch", std::string("wait 1\n") + kSettle + "wait 1\n" + kCloseMenu + kSettle + "wait 1\n", expectMainScreen},
      {"download-page", kDownloadPage, expectTwoFinishedDownloads},
      {"edit-mode", kBarButtonRight,
       [](const StepView& v) {
         EXPECT_TRUE(red(v.meanColour(kFirstDeleteMark))) << "the first tile's delete mark";
         EXPECT_TRUE(red(v.meanColour(kSecondDeleteMark))) << "the second tile's";
         EXPECT_EQ(barButtonTitle(v), 1) << "the bar button reads 完成";
       }},
      {"delete-the-first-task", "tap 26 68\nwait 1.5\n",
       [](const StepView& v) {
         EXPECT_GT(v.detail(kFirstTile), 0.02) << "the second task's tile moved up";
         EXPECT_LT(v.detail(kSecondTile), 0.01) << "one tile left";
         EXPECT_TRUE(red(v.meanColour(kFirstDeleteMark))) << "still in edit mode";
         EXPECT_FALSE(red(v.meanColour(kSecondDeleteMark))) << "with one mark";
       }},
      {"leave-edit-mode", kBarButtonRight,
       [](const StepView& v) {
         EXPECT_FALSE(red(v.meanColour(kFirstDeleteMark))) << "no delete mark";
         EXPECT_EQ(barButtonTitle(v), 0) << "the bar button reads 编辑 again";
       }},
      // Its files were taken away between the launches.
      {"play-a-removed-task", "tap 67 128\nwait 1\n",
       [](const StepView& v) {
         expectAlert(v, "该影片已被iOS系统自动删除");
         for (const auto& request : v.newRequests())
           EXPECT_EQ(request["path"].get<std::string>().find("/hls/"), std::string::npos) << "nothing plays";
       }},
      {"the-removed-task-goes", "tap 512 420\nwait 1.5\n",
       [](const StepView& v) {
         EXPECT_LT(v.detail(kFirstTile), 0.01) << "no tile left";
         EXPECT_EQ(emptyPageText(v), 0) << "the empty download page";
       }},
      // The service now announces every episode larger than the disk; the
      // third episode's information is not in the reply cache yet.
      {"download-on-a-full-disk",
       std::string(kBack) + "wait 1\ntap 512 160\nwait 1\n" + kSettle + "wait 1\ntap 443 386\nwait 1\ntap 419 283\nwait 0.5\n" +
           kSettle + "wait 0.3\n",
       [](const StepView& v) {
         EXPECT_EQ(downloadInfoTasks(v.newRequests()).size(), 1u) << "the third episode's download information";
         const kes::Color panel = v.meanColour({410, 328, 200, 22});
         EXPECT_LT(panel.red + panel.green + panel.blue, 1.2) << "the dark prompt: " << describe(panel);
         EXPECT_GT(v.detail({410, 362, 200, 44}), 0.05) << "with its two lines";
         EXPECT_EQ(v.closestText({410, 362, 200, 22}, {"下载任务添加失败，", "下载任务添加失败！"},
                                 kes::Font::fontWithName("HelveticaNeue", 16), kes::Color::whiteColor()),
                   0)
             << "the first names the missing space, not a plain failure";
         EXPECT_TRUE(near(v.meanColour({382, 266, 22, 30}), v.meanColour({658, 266, 22, 30}), 0.01))
             << "the episode's tile is not greyed: no task was added";
       }},
      {"history-page", std::string("wait 3\ntap 100 700\nwait 1\n") + kBack + "wait 1\n" + kHistoryPage,
       expectHistoryOfTheWatchedEpisode},
      {"clear-history-alert", kBarButtonRight, [](const StepView& v) { expectAlert(v, "您确定要清空观看历史么？"); }},
      {"keep-the-history", "tap 440 420\nwait 1\n", expectHistoryOfTheWatchedEpisode},
      {"clear-the-history", std::string(kBarButtonRight) + "tap 584 420\nwait 1.5\n",
       [](const StepView& v) {
         EXPECT_LT(v.detail({40, 80, 300, 110}), 0.01) << "no card";
         EXPECT_EQ(emptyPageText(v), 1) << "the empty history page";
       }},
  };
}

// Once more on the same home: what was deleted and cleared stays so.
std::vector<JourneyStep> cornerLastLaunch() {
  return {
      {"launch", std::string("wait 1\n") + kSettle + "wait 1\n" + kCloseMenu + kSettle + "wait 1\n", expectMainScreen},
      {"no-downloads-left", kDownloadPage,
       [](const StepView& v) {
         EXPECT_LT(v.detail(kFirstTile), 0.01) << "no tile";
         EXPECT_EQ(emptyPageText(v), 0) << "the empty download page";
       }},
      {"no-history-left", std::string(kBack) + "wait 1\n" + kHistoryPage,
       [](const StepView& v) {
         EXPECT_LT(v.detail({40, 80, 300, 110}), 0.01) << "no card";
         EXPECT_EQ(emptyPageText(v), 1) << "the empty history page";
       }},
  };
}

class CornerJourney : public Journey {
  std::string host() const override { return "headless-corner"; }
  std::vector<std::string> hostArguments() const override { return {"--headless", "--virtual-clock"}; }
};

TEST_F(CornerJourney, DownloadAndHistoryCornersOnTheVirtualClock) {
  auto tasks = std::make_shared<std::vector<std::string>>();
  JourneyLaunch("downloads", cornerDownloadLaunch(tasks)).run(service, options("downloads"));
  if (HasFailure()) return;
  expectTwoDownloadedEpisodes(home);
  ASSERT_EQ(tasks->size(), 2u);
  const std::string videos = home + "/Documents/kestrovaVideo";
  fs::remove_all(videos + "/" + (*tasks)[1]);   // the second task's files are gone
  auto corners = options("corners");
  corners.prepareService = [](kes::test::FixtureService& s) { s.downloadSize(1e15); };
  JourneyLaunch("corners", cornerSecondLaunch()).run(service, corners);
  EXPECT_FALSE(fs::exists(videos + "/" + (*tasks)[0])) << "the task deleted in edit mode leaves no folder";
  EXPECT_TRUE(kes::FileManager::list(videos).empty()) << "and the refused download none";
  if (HasFailure()) return;
  JourneyLaunch("once-more", cornerLastLaunch()).run(service, options("once-more"));
}

// --- The player's corners --------------------------------------------------
// A journey on a home of its own through what the main walk does not meet:
// the update offer at launch, a stream that fails, the cellular notice, the
// video advert before the movie, the rate-the-app alert after a long
// sitting in the player, and the player's alert when the network goes.

// The text, the given number of times over.

// The typed alert box in the middle of the screen: its message line and its
// buttons (the cancel button first).
constexpr kes::Rect kAlertMessage{378, 362, 268, 28};
constexpr kes::Rect kAlertLeftButton{386, 398, 120, 38};
constexpr kes::Rect kAlertWideButton{386, 398, 252, 38};
constexpr kes::Rect kAlertRightButton{518, 398, 120, 38};
constexpr kes::Rect kAlertTopStrip{380, 324, 264, 30};
const char* const kOfferedVersion = "9.9.9";

const std::vector<std::string>& alertMessages() {
  static const std::vector<std::string> messages{
      "视频播放失败，先看看其他的吧", "检测到新版本9.9.9,是否升级？", "如果您喜欢岚舟，去AppStore给一个好评吧!",
      "网络不可用，请检查网络连接或观看下载影片", "该影片已被iOS系统自动删除", "网络连接不可用，请检查后重试"};
  return messages;
}
enum AlertMessage { kPlayFailedMessage, kUpgradeMessage, kRateMessage, kNoNetworkMessage = 5 };

int alertMessage(const StepView& v, const kes::Rect& line = kAlertMessage) {
  return v.closestText(line, alertMessages(), kes::Font::systemFontOfSize(16), kes::Color::whiteColor());
}

// A button's title among the alerts' ones: bold, the cancel button larger.
int alertButton(const StepView& v, const kes::Rect& face, double size) {
  static const std::vector<std::string> titles{"取消", "确定", "立即更新", "给好评", "不再提示"};
  return v.closestText(face, titles, kes::Font::boldSystemFontOfSize(size), kes::Color::whiteColor());
}

// The alert's plain dark blue box above its message (higher for the rating
// alert's three buttons).
constexpr kes::Rect kRateAlertTopStrip{380, 275, 264, 8};
bool alertShows(const StepView& v, const kes::Rect& strip = kAlertTopStrip) {
  const kes::Color box = v.meanColour(strip);
  return box.red < 0.2 && box.blue > box.red + 0.12 && v.detail(strip) < 0.01;
}

// The statuses the service gave the requests to the path.
std::vector<int> answersTo(const StepView& v, const std::string& path) {
  std::vector<int> statuses;
  for (const auto& request : v.requestsTo(path)) statuses.push_back(request.value("status", 0));
  return statuses;
}

// The prompt panel in the middle: its first line of text.
int promptFirstLine(const StepView& v) {
  static const std::vector<std::string> lines{"正在使用3G网络，可能产", "无法获取数据，请稍后再试", "下载任务添加失败！"};
  return v.closestText({404, 362, 216, 26}, lines, kes::Font::systemFontOfSize(16), kes::Color::whiteColor());
}

// The play button of the player's bar and the pause button in its place.
int playOrPauseButton(const StepView& v) {
  static const std::vector<std::string> titles{"播放", "暂停"};
  return v.closestText({482, 698, 60, 26}, titles, kes::Font::systemFontOfSize(15), kes::Color::whiteColor());
}

// The fixture's video advert: a test pattern whose left bar is red and
// whose right bar is cyan (the picture advert is blue at its right).
void expectVideoAdvert(const StepView& v) {
  const kes::Color left = v.meanColour({10, 300, 100, 340});
  const kes::Color right = v.meanColour({880, 110, 120, 150});
  EXPECT_TRUE(left.red > 0.6 && left.green < 0.4 && left.blue < 0.4) << "the pattern's red bar: " << describe(left);
  EXPECT_TRUE(right.green > 0.6 && right.blue > 0.6 && right.red < 0.4) << "its cyan bar: " << describe(right);
}

// The first launch: the service offers a newer version to every update
// check, and the sample episode's playlist fails.
std::vector<JourneyStep> offerAndFailureLaunch() {
  return {
      {"upgrade-offer", std::string("wait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         EXPECT_FALSE(v.requestsTo("/update/check_ios.php").empty()) << "the launch checks for a newer version";
         ASSERT_TRUE(alertShows(v)) << "an alert: " << describe(v.meanColour(kAlertTopStrip));
         EXPECT_EQ(alertMessage(v), kUpgradeMessage) << "it offers the version";
         EXPECT_EQ(alertButton(v, kAlertLeftButton, 18), 0) << "取消 first";
         EXPECT_EQ(alertButton(v, kAlertRightButton, 17), 2) << "then 立即更新";
       }},
      // Declined: nothing is fetched, the first launch's menu stays.
      {"upgrade-declined", "tap 446 417\nwait 1\n",
       [](const StepView& v) {
         EXPECT_FALSE(alertShows(v));
         EXPECT_TRUE(pathsUnder(v.requests(), "/update/KestrovaPad-").empty()) << "the offered package was not fetched";
         EXPECT_TRUE(near(v.meanColour({790, 520, 220, 180}), {0.92, 0.92, 0.92})) << "the menu stays open";
       }},
      {"highlights", std::string(kCloseMenu) + "wait 1\n" + kCloseMenu + kSettle + "wait 1\n", expectMainScreen},
      {"open-a-title", std::string("tap 512 160\nwait 1\n") + kSettle + "wait 1\n", expectDetailPage},
      {"play-failed", std::string("tap 321 386\nwait 1\ntap 235 283\nwait 1\n") + kSettle + "wait 2\n" + kSettle + "wait 1\n",
       [](const StepView& v) {
         const auto statuses = answersTo(v, "/hls/ep1/index.m3u8");
         ASSERT_FALSE(statuses.empty()) << "the episode's playlist was asked for";
         EXPECT_TRUE(std::all_of(statuses.begin(), statuses.end(), [](int s) { return s == 500; }));
         ASSERT_TRUE(alertShows(v)) << "an alert: " << describe(v.meanColour(kAlertTopStrip));
         EXPECT_EQ(alertMessage(v), kPlayFailedMessage);
         EXPECT_EQ(alertButton(v, kAlertWideButton, 18), 1) << "its one button, 确定";
         EXPECT_GT(v.detail({440, 8, 150, 28}), 0.02) << "over the player, its title bar";
       }},
      {"play-failed-dismissed", "tap 512 417\nwait 2\n",
       [](const StepView& v) {
         EXPECT_FALSE(alertShows(v));
         expectDetailPage(v);
       }},
      // The poll of the network's kind runs in real time.
      {"cellular-prompt", "network cellular\nuntil-changed 300 250 424 260 10\nwait 0.2\n",
       [](const StepView& v) {
         const kes::Color panel = v.meanColour({404, 326, 216, 30});
         EXPECT_LT(panel.red + panel.green + panel.blue, 1.0) << "the dark prompt: " << describe(panel);
         EXPECT_EQ(promptFirstLine(v), 0) << "it warns of the traffic";
         EXPECT_GT(v.detail({404, 384, 216, 26}), 0.02) << "its second line";
       }},
  };
}

// The same home again with the adverts in the other order: the video unit
// first. The service offers the version again.
std::vector<JourneyStep> videoAdvertLaunch() {
  return {
      {"launch-again", std::string("wait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) {
         EXPECT_FALSE(v.requestsTo("/update/check_ios.php").empty());
         EXPECT_FALSE(alertShows(v)) << "a declined offer is not repeated at once";
         EXPECT_TRUE(near(v.meanColour({790, 520, 220, 180}), {0.92, 0.92, 0.92})) << "the menu opens";
       }},
      {"highlights-again", std::string(kCloseMenu) + kSettle + "wait 1\n", expectMainScreen},
      {"materials-in-the-background", std::string("background\n") + kSettle + "wait 1\nforeground\nwait 1\n" + kSettle,
       [](const StepView& v) {
         EXPECT_FALSE(v.requestsTo("/ad/material/advert-video.mp4").empty()) << "the video advert was fetched";
         expectMainScreen(v);
       }},
      {"the-title-again", std::string("tap 512 160\nwait 1\n") + kSettle + "wait 1\n", expectDetailPage},
      // The player asks for the delivery, then opens black with the countdown.
      {"player-opens", std::string("tap 321 386\nwait 1\ntap 235 283\nwait 0.5\n") + kSettle,
       [](const StepView& v) { EXPECT_GT(v.detail(kCountDown), 0.02) << "the countdown"; }},
      {"video-advert", "until-changed 30 320 130 300 10\nwait 0.2\n",
       [](const StepView& v) {
         EXPECT_FALSE(v.requestsTo("/control/ipad-ad-delivery.json").empty()) << "the delivery was asked for";
         expectVideoAdvert(v);
         EXPECT_GT(v.detail(kCountDown), 0.02) << "the countdown";
       }},
      {"movie-follows", "until-changed 18 706 62 8 30\nuntil-changed 18 706 62 8 30\n",
       [](const StepView& v) {
         EXPECT_FALSE(v.requestsTo("/hls/ep1/index.m3u8").empty()) << "the episode's playlist";
         expectMoviePlaying(v);
         const kes::Color left = v.meanColour({10, 300, 100, 340});
         EXPECT_FALSE(left.red > 0.6 && left.green < 0.4) << "no advert any more: " << describe(left);
       }},
      {"paused", std::string(kBarsShown) + "tap 512 711\nwait 0.5\n",
       [](const StepView& v) { EXPECT_EQ(playOrPauseButton(v), 0) << "the play button in the pause button's place"; }},
      // Four minutes in the player, then back: the client asks for a rating.
      {"rate-the-app", "wait 240\ntap 40 23\nwait 1\n",
       [](const StepView& v) {
         ASSERT_TRUE(alertShows(v, kRateAlertTopStrip)) << "an alert: " << describe(v.meanColour(kRateAlertTopStrip));
         EXPECT_EQ(alertMessage(v, {378, 284, 268, 26}), kRateMessage);
         EXPECT_EQ(alertButton(v, {386, 342, 252, 38}, 17), 3) << "给好评 first";
         EXPECT_EQ(alertButton(v, {386, 393, 252, 38}, 17), 4) << "then 不再提示";
         EXPECT_EQ(alertButton(v, {386, 443, 252, 38}, 18), 0) << "and 取消 last";
       }},
      {"rating-later", "tap 512 462\nwait 1\n",
       [](const StepView& v) {
         EXPECT_FALSE(alertShows(v, kRateAlertTopStrip));
         expectDetailPage(v);
       }},
      // Once more, paused after the advert; then the network goes.
      {"watch-once-more",
       std::string("tap 321 386\nwait 1\ntap 235 283\nwait 0.5\n") + kSettle +
           "until-changed 30 320 130 300 10\nuntil-changed 18 706 62 8 30\nuntil-changed 18 706 62 8 30\n" + kBarsShown +
           "tap 512 711\nwait 0.5\n",
       [](const StepView& v) {
         EXPECT_GE(playerClock(v), 1) << "the movie began";
         EXPECT_EQ(playOrPauseButton(v), 0) << "and is paused";
       }},
      // The network goes. The client's poll of the network's state runs every
      // 3 s of real time, and the script's waits are on the virtual clock:
      // sixteen settles, each a quarter second of real quiet at least, give
      // the poll its time. Its prompt lies under the player.
      {"network-lost-in-the-player", "network none\n" + repeated("settle 5\n", 16),
       [](const StepView& v) {
         EXPECT_EQ(playOrPauseButton(v), 0) << "the paused movie";
         EXPECT_FALSE(alertShows(v)) << "and no alert yet";
       }},
      // Back from elsewhere, the player checks the network before it plays on.
      {"no-network-alert-in-the-player", "background\nwait 1\nforeground\nwait 1\n",
       [](const StepView& v) {
         ASSERT_TRUE(alertShows(v)) << "an alert: " << describe(v.meanColour(kAlertTopStrip));
         EXPECT_EQ(alertMessage(v), kNoNetworkMessage);
         EXPECT_EQ(alertButton(v, kAlertWideButton, 18), 1) << "its one button, 确定";
       }},
      {"no-network-alert-dismissed", "tap 512 417\nwait 2\n",
       [](const StepView& v) {
         EXPECT_FALSE(alertShows(v));
         expectDetailPage(v);
       }},
  };
}

// What 取消 on the rating alert left in the preferences: the next reminder a
// week on, neither rated nor refused.
void expectRatingPutOff(const std::string& home) {
  const auto preferences = kes::PropertyList::read(home + "/Documents/iPadKestrova.plist");
  ASSERT_TRUE(preferences) << "no preference file";
  const kes::Json reminder = (*preferences)["Root"]["Preference"]["MarkReminder"]["VersionNormal"];
  EXPECT_FALSE(reminder.value("nexDate4Remind", "").empty()) << reminder.dump();
  EXPECT_NE(reminder.value("alreadyMarked", false), true) << reminder.dump();
  EXPECT_NE(reminder.value("userRefused", false), true) << reminder.dump();
}

class PlayerCornersJourney : public Journey {
 protected:
  void walkThePlayersCorners() {
    auto first = options("offer-and-failure");
    first.failingPaths = {"/hls/ep1/index.m3u8"};
    first.prepareService = [](kes::test::FixtureService& s) {
      s.update({{"offer", kOfferedVersion}});
      s.fault("/hls/ep1/index.m3u8", "status500");
    };
    JourneyLaunch("offer-and-failure", offerAndFailureLaunch()).run(service, first);
    if (HasFailure()) return;
    auto second = options("video-advert");
    second.prepareService = [](kes::test::FixtureService& s) {
      s.update({{"offer", kOfferedVersion}});
      s.ads({{"order", {"video", "picture"}}});
    };
    JourneyLaunch("video-advert", videoAdvertLaunch()).run(service, second);
    if (HasFailure()) return;
    expectRatingPutOff(home);
  }
};

class HeadlessPlayerCornersJourney : public PlayerCornersJourney {
  std::string host() const override { return "headless-player"; }
  std::vector<std::string> hostArguments() const override { return {"--headless", "--virtual-clock"}; }
};

TEST_F(HeadlessPlayerCornersJourney, OnTheVirtualClock) { walkThePlayersCorners(); }

}  // namespace
}  // namespace journey
