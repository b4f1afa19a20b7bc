// A task still downloading plays only inside its downloaded part: a saved
// start too near that part's end starts from 0, the position timer pauses
// at its end with prompt 5, and a seek beyond it snaps back. The downloaded
// part comes from the task's playlist on disk (220 s of segments there,
// less the 100 s margin: 120 s).
#include <filesystem>
#include <fstream>

#include "Classes/Download/DownloadManagerLocalPlay.h"
#include "Classes/UI/Player/PlayerUtil.h"
#include "PlayerTestSupport.h"

namespace playertest {
namespace {

// A download list with the single task task-1, held in the downloading state. The calls that would
// change or fetch something do nothing, so the downloaded part stays the same throughout a test.
struct DownloadingTask : LocalPlayTaskSource {
  std::optional<Task> taskWithHashId(const std::string& hash) const override {
    if (hash != "task-1") return std::nullopt;
    Task task;
    task.hashID = task.localDirName = hash;
    task.M3U8FileName = "index.m3u8";
    task.downloadState = 1;   // downloading
    return task;
  }
  std::optional<std::string> downloadingTaskHashId() const override { return "task-1"; }
  std::vector<std::string> copyNeededList(const std::string&) const override {
    // Segments 22 to 39 are still to be fetched, which leaves 0 to 21 as downloaded: 22 segments
    // of 10 s are the 220 s.
    std::vector<std::string> needed;
    for (int i = 22; i < 40; ++i) needed.push_back("seg" + std::to_string(i) + ".ts");
    return needed;
  }
  void setDownloadStateInMemory(const std::string&, int) override {}
  void pauseDownloadWithOutStratingNext(const std::string&) override {}
  void downloadUncompletedTS(const std::string&) override {}
  std::shared_ptr<void> playLocalTitle(const LocalPlayTitle&) override { return nullptr; }
};

class DownloadedPartTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The folder and file name have to match the localDirName and M3U8FileName that the task above
    // gives.
    const auto dir = std::filesystem::path(home.documents()) / "kestrovaVideo" / "task-1";
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "index.m3u8");
    out << "#EXTM3U\n#EXT-X-TARGETDURATION:10\n";
    for (int i = 0; i < 40; ++i) out << "#EXTINF:10,\nseg" << i << ".ts\n";
    out << "#EXT-X-ENDLIST\n";
    // Closing writes out the stream's buffer; otherwise the duration below could be read from an
    // incomplete playlist.
    out.close();
    PlayerUtil::setLocalPlayService(local);
    // The numbers in both tests rest on this end at 120 s. A failure here keeps the test body from
    // running.
    ASSERT_EQ(PlayerUtil::getEnabledLocalDuration(std::string("task-1")), 120);
  }
  void TearDown() override {
    // PlayerUtil holds the service outside the fixture, so it is taken out here before the
    // fixture's members go.
    PlayerUtil::setLocalPlayService({});
    PlayerTest::TearDown();
  }
  std::shared_ptr<MoviePlayerView> localView(double begin) {
    auto view = MoviePlayerView::create();
    screen().addSubview(view);
    view->registerManager(&manager);
    view->startPlay(PlayData::playDataWithType(
        PlayDataMovie, PlayMovieData::playMovieDataWithSrcPath("http://127.0.0.1:12345/task-1/index.m3u8", begin,
                                                                false, PlayMovieOnDemand, PlayMovieLocalServer)));
    return view;
  }

  // tasks must be declared before local, which is built from it, since members are initialised in
  // the order of declaration.
  DownloadingTask tasks;
  std::shared_ptr<DownloadManagerLocalPlay> local = std::make_shared<DownloadManagerLocalPlay>(tasks);
};

TEST_F(DownloadedPartTest, ASavedStartNearTheDownloadedEndStartsFromTheBeginning) {
  // 118 lies 2 s before the end at 120 and falls back to 0, while 116.5 lies 3.5 s before it and
  // is kept.
  struct Case { double saved, start; };
  for (const Case c : {Case{118, 0}, Case{116.5, 116.5}}) {
    auto view = localView(c.saved);
    EXPECT_EQ(player().initialTime, c.start) << c.saved;
    view->stopCurentPlay();
  }
}

TEST_F(DownloadedPartTest, PlaybackPausesAtTheDownloadedEndAndASeekBeyondItSnapsBack) {
  auto view = localView(100);
  player().loaded(400);
  player().setPlaybackState(MoviePlaybackState::Playing);
  // 110 is still inside the downloaded part, so the position timer must let it pass.
  player().position = 110;
  RunLoop::main().advance(1.0);
  EXPECT_FALSE(player().asked("pause"));

  view->sliderMoveBegin();
  // 200 is within the 400 s film but beyond 120, so no seek may reach the player. The label
  // returns to 110 s, which reads 00:01:50.
  view->playbackSliderMoved(200);
  view->sliderMoveEnd();
  EXPECT_TRUE(player().seeks.empty());
  EXPECT_EQ(view->playerBarCtl->timeLabel->text(), "00:01:50") << "the slider went back to the playing position";

  RunLoop::main().advance(2.0);   // the position timer runs again
  // Just past the end at 120, so the next check of the position timer has to pause.
  player().position = 120.5;
  RunLoop::main().advance(1.0);
  EXPECT_TRUE(player().asked("pause"));
  EXPECT_EQ(view->playIndicatorView->currentType(), PlayerIndicatorDownloadedEnd);
  RunLoop::main().advance(3.5);
  EXPECT_FALSE(view->playIndicatorView->isShowing()) << "the prompt goes after 3 s";
}

}  // namespace
}  // namespace playertest
