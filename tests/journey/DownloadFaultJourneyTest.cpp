// A download that cannot finish, as a user meets it: the real client against
// the fixture service, headless on the virtual clock, on a home of its own.
// The episode's playlist is refused every time: the download-added report
// still leaves, the task is tried again after growing waits, and then its
// tile says it failed and offers its retry (the resume button) instead of
// saying "paused". The service answers again by then: the retry finishes the
// episode, whose size, under 1 MB, reads with one decimal. Screenshots stay
// in build/screenshots/journey/download-faults/faults/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "tests/journey/JourneyLaunch.h"
#include "tests/journey/JourneyScript.h"
#include "tests/support/ClientProcess.h"
#include "tests/support/FixtureService.h"
#include "tests/support/LoopbackPort.h"

namespace journey {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDownloadPage = "tap 990 23\nwait 1\ntap 875 430\nwait 1.5\n";
constexpr const char* kEpisodePlaylist = "/hls/ep1/index.m3u8";
// The first tile of the download page: its speed line and its button.
constexpr kes::Rect kFirstTileSpeed{261, 131, 62, 22};
constexpr kes::Rect kFirstTileButton{261, 148, 77, 44};
constexpr kes::Rect kFirstTileFinishedSize{124, 115, 136, 22};
constexpr int kRefusedAttempts = 6;   // the first attempt and its five retries

// The waits after each refused attempt: 2, 4, 8, 16 and 32 s, each with the
// time for its attempt to be answered.
std::string retriesRunOut() {
  std::string commands;
  for (int wait : {3, 5, 9, 17, 33}) commands += "wait " + std::to_string(wait) + "\nsettle 20\n";
  return commands + "wait 1\n";
}

std::vector<JourneyStep> faultLaunch() {
  return {
      {"launch", std::string("wait 1\n") + kSettle + "wait 1\n" + kCloseMenu + "wait 1\n" + kCloseMenu + kSettle +
                     "wait 1\n" + kSettle,
       [](const StepView& v) { EXPECT_GT(v.detail({440, 5, 150, 36}), 0.01) << "the main screen's title"; }},
      {"open-a-title", std::string("tap 512 160\nwait 1\n") + kSettle + "wait 1\n",
       [](const StepView& v) { EXPECT_GT(v.detail({397, 372, 60, 28}), 0.01) << "the download button"; }},
      {"download-an-episode",
       std::string("tap 443 386\nwait 1\ntap 235 283\nwait 0.5\n") + kSettle + "wait 0.5\ntap 100 700\nwait 1\n" +
           kBack + "wait 4\nsettle 20\nwait 1\n",
       [](const StepView& v) {
         const auto reports = v.requestsTo("/ecom_mobile/download");
         ASSERT_EQ(reports.size(), 1u) << "the download-added report";
         EXPECT_FALSE(queryValue(reports[0], "id").empty()) << reports[0].dump();
         EXPECT_FALSE(queryValue(reports[0], "ih").empty()) << reports[0].dump();
         const auto infos = v.requestsTo("/download/" + queryValue(reports[0], "ih"));
         EXPECT_EQ(infos.size(), 1u) << "the report names the added task";
         EXPECT_GE(v.requestsTo(kEpisodePlaylist).size(), 1u);
       }},
      {"retries-run-out", retriesRunOut(),
       [](const StepView& v) {
         EXPECT_EQ(v.requestsTo(kEpisodePlaylist).size(), 6u) << "the first attempt and five retries";
         EXPECT_TRUE(v.requestsTo("/hls/ep1/seg0.ts").empty());
       }},
      {"download-page-shows-the-failure", std::string(kBack) + "wait 1\n" + kDownloadPage,
       [](const StepView& v) {
         EXPECT_EQ(v.closestText(kFirstTileSpeed, {"下载失败", "暂停中", "排队中"}, kes::Font::fontWithName("Helvetica", 12),
                                 kes::Color::colorWithWhite(0.6, 1)),
                   0)
             << "the tile says the download failed";
         EXPECT_GT(v.detail(kFirstTileButton), 0.02) << "with its retry button";
         EXPECT_EQ(v.requestsTo(kEpisodePlaylist).size(), 6u) << "and nothing more runs";
       }},
      {"retry-finishes-the-episode", "tap 299 170\nwait 1\nsettle 30\nwait 2\n",
       [](const StepView& v) {
         EXPECT_EQ(v.requestsTo(kEpisodePlaylist).size(), 7u) << "the playlist once more";
         EXPECT_EQ(v.requestsTo("/hls/ep1/seg9.ts").size(), 1u) << "and the segments";
         EXPECT_LT(v.detail(kFirstTileButton), 0.01) << "finished: no button";
         EXPECT_EQ(v.closestText(kFirstTileFinishedSize, {"0.1MB", "0MB", "0MB / 0.1MB"},
                                 kes::Font::fontWithName("Helvetica", 12), kes::Color::colorWithWhite(0.6, 1)),
                   0)
             << "its size with one decimal";
       }},
  };
}

class DownloadFaultJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    service.start();
    const JourneyFolder folder = JourneyFolder::make("download-faults", service.baseUrl());
    work = folder.work;
    home = folder.home;
    config = folder.config;
  }

  kes::test::FixtureService service;
  std::string work, home, config;
};

TEST_F(DownloadFaultJourney, ARefusedEpisodeFailsWithItsRetryButtonAndTheRetryFinishesIt) {
  LaunchOptions options;
  options.hostArguments = {"--headless", "--virtual-clock"};
  options.config = config;
  options.home = home;
  options.screenshots = work + "/faults";
  options.failingPaths = {kEpisodePlaylist};
  options.prepareService = [](kes::test::FixtureService& s) {
    s.fault(kEpisodePlaylist, "status", 404, kRefusedAttempts);
  };
  JourneyLaunch("faults", faultLaunch()).run(service, options);
}

}  // namespace
}  // namespace journey
