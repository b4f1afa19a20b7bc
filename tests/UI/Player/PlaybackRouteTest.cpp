// A film through the remote route with libmpv's player, headless, from the
// fixture service: the first frame shows, the position is saved on exit and
// used at the next start, the play-quality reports reach the service, and
// a dead address ends in alert 1. Real clock (libmpv plays in real time);
// every wait is bounded, nothing measures time.
#include <filesystem>

#include "Classes/Download/DownloadManager.h"
#include "Classes/Download/LocalHttpServer.h"
#include "Classes/Download/MediaDownloadState.h"
#include "Classes/UI/Player/PlayManagerFactory.h"
#include "Classes/UI/Player/PlayerUtil.h"
#include "Classes/UI/Player/LocalTitlePlayer.h"
#include "PlayerTestSupport.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Media/MoviePlayerController.h"
#include "Platform/Net/HttpFileServer.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/DownloadTaskStates.h"

namespace playertest {
namespace {

// The tests here play real media, so nothing can be stepped by hand: each start is followed by a
// wait that runs the main loop until a condition holds or this many seconds pass. A wait for
// playback also ends when the exit alert appears, and the check after it tells the two apart. The
// first and last tests start a film by its address, the second goes through the download manager
// and its local server. After the exit the tests look at what is left behind: the saved position,
// the reports received and the state of the server.
constexpr double kWatchdog = 90;

struct Caller : MoviePlayerDelegate {
  int exits = 0;
  void didMoviePlayerExist(PlayManagerBase&, bool) override { ++exits; }
};

class PlaybackRouteTest : public PlayerTest {
 protected:
  // The base SetUp installs the recording player, so its maker can only be cleared afterwards. The
  // switch to the real clock follows it as well.
  void SetUp() override {
    PlayerTest::SetUp();
    MoviePlayerView::setPlayerMaker(nullptr);   // the real player
    RunLoop::main().useRealClock();
    test::fixture().reset();
  }
  // The title comes with a made-up address, which has to be replaced before the start reads it.
  // Its only task has the hash id "f1-1", the key for the saved position.
  std::shared_ptr<PlayManagerBase> film(const std::string& address) {
    auto manager = PlayManagerFactory::shareInstance().createManagerByMovieSrcType(2);
    manager->setMoviePlayerDelegate(caller);
    auto title = PlayerTest::title("f1", 1, "movie");
    title->tasksInfo->taskAt(0)->purl = address;
    EXPECT_TRUE(manager->startPlayMediaData(title, nullptr));
    return manager;
  }
  // The player's view is dereferenced unchecked, so call this only after a start has succeeded.
  MoviePlayerView& view(PlayManagerBase& manager) { return *manager.playerView(); }
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, kWatchdog); }

  std::shared_ptr<Caller> caller = std::make_shared<Caller>();
};

TEST_F(PlaybackRouteTest, AFilmPlaysFromTheServiceAndResumesWhereItWasLeft) {
  const std::string address = test::fixture().baseUrl() + "/hls/ep1/index.m3u8";
  DBServicePlayHistory::sharedInstance().insertPlayedPosition("f1-1", 4);
  auto manager = film(address);
  auto& v = view(*manager);
  // The alert is part of the condition so that a failed film ends the wait at once instead of
  // after 90 s. The time must pass 4.5 while the saved position is 4, so reaching the start point
  // is not enough: the film has to move on from there.
  ASSERT_TRUE(waitFor([&] {
    auto* movie = v.moviePlayer ? dynamic_cast<MoviePlayerController*>(v.moviePlayer.get()) : nullptr;
    return v.exitAlert.lock() || (v.uiPlayState == PlayerBarPlaying && movie && !movie->view()->frame().isNull() &&
                                  v.moviePlayer->currentPlaybackTime() > 4.5);
  }));
  ASSERT_FALSE(v.exitAlert.lock()) << "the film failed";
  EXPECT_GE(v.moviePlayer->currentPlaybackTime(), 4.0) << "started at the saved position";

  const std::string path = std::string(KES_BINARY_DIR) + "/tests/UI/Player/film-first-frame.png";
  HeadlessHost host(*application);
  ASSERT_TRUE(host.screenshot(path));
  const Image shot = Image::imageWithContentsOfFile(path);
  // One point in the middle is enough, and the three channels are added so that a picture of any
  // strong colour passes.
  const Color middle = shot.pixelAt(512, 384);
  EXPECT_GT(middle.red + middle.green + middle.blue, 0.3) << "the picture shows the film, not black";

  manager->exitPlay();
  EXPECT_EQ(caller->exits, 1);
  // Positions are stored in whole seconds, so one just past 4.5 may come back as 4.
  EXPECT_GE(DBServicePlayHistory::sharedInstance().queryPlayedPosition("f1-1"), 4);
  std::string paths;
  // Reports arrive on their own time, so the service's list is polled for up to 20 s. The text is
  // rebuilt on each look, so a failure message shows the latest list without repeats.
  const bool reported = RunLoop::main().runUntil([&] {
    paths.clear();
    for (const auto& request : test::fixture().requests()) paths += request.value("path", std::string()) + " ";
    return paths.find("/ecom_mobile/fbuffer") != std::string::npos;
  }, 20);
  EXPECT_TRUE(reported) << "no first-buffer report reached the service; it saw: " << paths;
}

// A downloaded episode (the fixture's HLS files in a task folder) played as
// the download page plays it: through the loopback file server, which the
// player starts before the movie and stops after it.
TEST_F(PlaybackRouteTest, ACompletedDownloadPlaysThroughTheLoopbackServer) {
  int port = 0;
  {
    // Port 0 lets the system choose. The braces end the probe's life before the number is handed
    // to LocalHttpServer, which has to listen on that same port.
    HttpFileServer probe;   // a free loopback port for this run
    probe.setPort(0);
    std::string error;
    ASSERT_TRUE(probe.start(error)) << error;
    port = probe.listeningPort();
  }
  // The port must be set before playTask starts the server, and knowing it lets the test spell out
  // the expected address below.
  LocalHttpServer::setPort(port);
  // The last folder name must equal the task's localDirName: folder "ep1" and file "index.m3u8"
  // become the path /ep1/index.m3u8.
  const std::filesystem::path folder = std::filesystem::path(home.documents()) / "kestrovaVideo" / "ep1";
  std::filesystem::create_directories(folder);
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(KES_SOURCE_DIR) + "/tools/fixture-service/data/hls/ep1"))
    std::filesystem::copy_file(entry.path(), folder / entry.path().filename());

  auto& downloads = DownloadManager::sharedInstance();
  // This gives the list the entry that front() takes on the next line; on an empty list front()
  // would be undefined.
  test::setDownloadTaskStates({MediaDownloadStateComplete});
  auto task = downloads.mediaDownloadUnitsList.front()->mediaTaskInfo;
  // The hash id serves twice: playTask finds the download by it, and the played position is saved
  // under it.
  task->hashID = "ep1-task";
  task->localDirName = "ep1";
  task->M3U8FileName = "index.m3u8";
  task->mediaID = "local1";
  task->mediaName = "下载的电影";
  task->mediaType = "movie";
  // Both the service and the title player have to be in place before playTask is called.
  PlayerUtil::setLocalPlayService(downloads.localPlay().shared_from_this());
  LocalTitlePlayer::install(downloads);

  downloads.localPlay().playTask("ep1-task");
  auto manager = std::static_pointer_cast<PlayManagerBase>(downloads.localPlay().playManager);
  ASSERT_TRUE(manager);
  auto& v = view(*manager);
  ASSERT_TRUE(waitFor([&] {
    return v.exitAlert.lock() || (v.uiPlayState == PlayerBarPlaying && v.moviePlayer->currentPlaybackTime() > 2.0);
  }));
  ASSERT_FALSE(v.exitAlert.lock()) << "the download did not play";
  EXPECT_EQ(v.playData->playMovieData()->movieSrcPath,
            "http://127.0.0.1:" + std::to_string(port) + "/ep1/index.m3u8");
  // Holding the server here lets its state be read after the exit.
  auto server = downloads.localPlay().localServer();
  ASSERT_TRUE(server);
  EXPECT_TRUE(server->isHttpServerOn);

  manager->exitPlay();
  EXPECT_FALSE(server->isHttpServerOn) << "stopped with the movie";
  EXPECT_GE(DBServicePlayHistory::sharedInstance().queryPlayedPosition("ep1-task"), 2);
  // The service, the port and the download list outlive this test, so they are put back for the
  // tests that follow.
  PlayerUtil::setLocalPlayService({});
  LocalHttpServer::setPort(HttpFileServer::kDefaultPort);
  downloads.mediaDownloadUnitsList.clear();
}

TEST_F(PlaybackRouteTest, ADeadAddressShowsAlertOne) {
  auto manager = film("http://127.0.0.1:9/nothing/index.m3u8");
  auto& v = view(*manager);
  // lock() hands back a smart pointer, and the explicit bool is needed because it does not turn
  // into the wait's bool result by itself.
  ASSERT_TRUE(waitFor([&] { return bool(v.exitAlert.lock()); }));
  EXPECT_EQ(v.exitAlert.lock()->alertType(), 1u);
  manager->exitPlay();
}

}  // namespace
}  // namespace playertest
