// Pre-roll tests: the player view with a recording movie player on the
// virtual clock, and the ad pipeline talking to the fixture service's ad
// server. Replies cross a process in real time, so waitForNetwork() lets
// posted work run without moving the virtual clock, within a real-time bound.
#pragma once

#include <chrono>
#include <thread>

#include "Classes/UI/Player/ADPublishEntity.h"
#include "Classes/UI/Player/ADRedirectConfigEntity.h"
#include "Classes/UI/Player/AdDataDistribute.h"
#include "Classes/UI/Player/AdMaterialManager.h"
#include "Classes/UI/Player/DBServiceADMaterial.h"
#include "Classes/UI/Player/PlayManagerFactory.h"
#include "Classes/UI/StatManager/ReportCenter.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "PlayerTestSupport.h"

namespace playertest {

struct Caller : MoviePlayerDelegate {
  int exits = 0;
  void didMoviePlayerExist(PlayManagerBase&, bool) override { ++exits; }
};

class PreRollTest : public PlayerTest {
 protected:
  static constexpr double kNetworkBound = 20;   // real seconds

  void SetUp() override {
    PlayerTest::SetUp();
    KesFilePathManager::sharedInstance().createPathsIfNotExists();
    DBServiceADMaterial::sharedInstance().reinitialize();
    AdMaterialManager::sharedInstance().reset();
    AdDataDistribute::sharedInstance().resetForTesting();
    test::fixture().reset();
  }
  void TearDown() override {
    if (manager_) manager_->exitPlay();
    manager_.reset();
    AdDataDistribute::sharedInstance().resetForTesting();
    AdMaterialManager::sharedInstance().reset();
    PlayerTest::TearDown();
  }

  // Runs posted work on the virtual clock until done() or the real-time bound.
  static bool waitForNetwork(const std::function<bool()>& done, double bound = kNetworkBound) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(bound);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      RunLoop::main().advance(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Lets replies in flight arrive for a while (real time), the clock standing.
  static void settleNetwork(double seconds = 0.3) { waitForNetwork([] { return false; }, seconds); }

  // The chain from the fixture (map, configuration, material list) and the
  // materials fetched into the cache, as a background fetch would.
  void loadAdsAndMaterials() {
    AdDataDistribute::sharedInstance().loadAdStratagy(false);
    ASSERT_TRUE(waitForNetwork([] { return bool(AdDataDistribute::sharedInstance().materialListsEntity); }));
    auto& cache = AdMaterialManager::sharedInstance();
    ASSERT_TRUE(cache.adDownloadingTaskExists());
    cache.startDownloadThread();
    ASSERT_TRUE(waitForNetwork([&] { return cache.listFilesToDownload().size() == 2 && cached("advert-picture.png") && cached("advert-video.mp4"); }));
    ASSERT_TRUE(waitForNetwork([&] { return !cache.isDownloading(); }));
    test::fixture().reset();
  }
  static bool cached(const std::string& name) {
    return bool(AdMaterialManager::sharedInstance().admaterialInfoWithUrl("http://x/" + name));
  }

  // A film started through its manager; the test's player maker records it.
  MoviePlayerView& startFilm(const std::string& id = "f1") {
    manager_ = PlayManagerFactory::shareInstance().createManagerByMovieSrcType(2);
    manager_->setMoviePlayerDelegate(caller);
    EXPECT_TRUE(manager_->startPlayMediaData(title(id, 1, "movie"), nullptr));
    return *manager_->playerView();
  }
  std::string countdownText(MoviePlayerView& v) { return v.countDownView->timeLabel()->text(); }

  // Paths and queries the fixture received, as "path?query" lines.
  static std::vector<std::string> received(const std::string& path) {
    std::vector<std::string> lines;
    for (const auto& request : test::fixture().requests()) {
      if (request.value("path", std::string()) != path) continue;
      std::string line = path;
      char sep = '?';
      for (const auto& pair : request["query"]) {
        line += sep + pair[0].get<std::string>() + "=" + pair[1].get<std::string>();
        sep = '&';
      }
      lines.push_back(line);
    }
    return lines;
  }

  std::shared_ptr<PlayManagerBase> manager_;
  std::shared_ptr<Caller> caller = std::make_shared<Caller>();
};

}  // namespace playertest
