// The photo viewer: its geometry, the batch states of its loader against
// the fixture service (a cancelled batch and a reply without a record
// included), and the screen: the title, the strip, the save button and
// saving to the album.
#include "tests/support/MediaPageTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/UI/MediaPage/DAImageScrollView.h"
#include "Classes/UI/MediaPage/ImageViewPuppet.h"
#include "Classes/UI/MediaPage/PhotoViewController.h"
#include "Classes/UI/MediaPage/SeeOnePhotoListView.h"
#include "Classes/UI/MediaPage/SeeSixPhotoListView.h"
#include "Classes/UI/MediaPage/StagePhotoDistribute.h"
#include "Classes/Common/NavigationView.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using namespace mediapagetest;
using channeltest::queryValue;
using channeltest::requestsTo;

TEST(PhotoViewerGeometry, CropsFitsTitlesAndStripPages) {
  // The crop fills a frame of 152 x 100 and keeps the picture's proportions. 400 x 200 is scaled
  // by 0.5 to 200 x 100, and the 48 points too many are split left and right, hence x = -24. 300 x
  // 300 becomes 152 x 152 but stays at y = 0, so a tall picture loses its lower part and keeps its
  // top.
  const std::pair<kes::Size, kes::Rect> crops[] = {
      {{400, 200}, {-24, 0, 200, 100}}, {{300, 300}, {0, 0, 152, 152}}, {{152, 100}, {0, 0, 152, 100}}};
  for (const auto& [picture, want] : crops) EXPECT_EQ(ImageViewPuppet::cropFrame(picture), want) << picture.width;

  const kes::Size page{1024, 562};
  // Fitting shows the whole picture, centred: at the page's width 2048 x 1024 becomes 1024 x 512,
  // and the 50 points left over in height give y = 25.
  EXPECT_EQ(DAImageScrollView::fittedFrame({2048, 1024}, page), (kes::Rect{0, 25, 1024, 512}));
  // The full width would make this picture 512 high on a page of 400, so the height decides: the
  // scale is 0.8, the width 800 and x = (1024 - 800) / 2 = 112.
  EXPECT_EQ(DAImageScrollView::fittedFrame({1000, 500}, {1024, 400}), (kes::Rect{112, 0, 800, 400}))
      << "a wide picture too tall for the page";
  // The centred origin would be (1024 - 281) / 2 = 371.5; it is cut to whole points.
  EXPECT_EQ(DAImageScrollView::fittedFrame({500, 1000}, page), (kes::Rect{371, 0, 281, 562}));

  EXPECT_EQ(PhotoViewController::titleText("赤焰行动", 1, 14), "赤焰行动 (1/14)");
  SeeSixPhotoListView strip(kes::Rect{0, 608, 1024, 160}, 14);
  // 14 stills at six a page make two full pages and one of two. placeholderCount counts pages from
  // 1, while the keys of pages() in the screen tests count from 0.
  EXPECT_EQ(strip.pageCount(), 3);
  EXPECT_EQ(strip.placeholderCount(3), 2);
  EXPECT_EQ(strip.placeholderCount(1), 6);
  // An exact multiple is the edge case: page 2 of 12 stills holds 6, where a bare 12 % 6 would
  // give 0.
  EXPECT_EQ(SeeSixPhotoListView(kes::Rect{0, 608, 1024, 160}, 12).placeholderCount(2), 6);
  EXPECT_EQ(SeeSixPhotoListView::selectedFrame(1), (kes::Rect{189, 29, 155, 102}));   // 637 on screen
}

class PhotoLoaderTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    loader->reloadDelegate = screen;
  }
  bool waitForReplies(size_t n) { return waitFor([&] { return screen->received.size() >= n; }); }
  std::shared_ptr<StagePhotoDistribute> loader = std::make_shared<StagePhotoDistribute>();
  std::shared_ptr<channeltest::RecordingScreen> screen = std::make_shared<channeltest::RecordingScreen>();
};

TEST_F(PhotoLoaderTest, ABatchIsAskedForOnceAndACancelledBatchLoadsLater) {
  // Without a title, with a negative page or with a batch size of 0 the loader refuses: it returns
  // false and starts nothing.
  EXPECT_FALSE(loader->loadStagePhotosMeida("", 1, 6, 0));
  EXPECT_FALSE(loader->loadStagePhotosMeida("10001", -1, 6, 0));
  EXPECT_FALSE(loader->loadStagePhotosMeida("10001", 1, 0, 0));

  ASSERT_TRUE(loader->loadStagePhotosMeida("10001", 2, 6, 0));
  EXPECT_EQ(loader->getState(2), StagePhotoDistribute::kLoading);
  EXPECT_FALSE(loader->loadStagePhotosMeida("10001", 2, 6, 0)) << "already loading";
  ASSERT_TRUE(loader->loadStagePhotosMeida("10001", 3, 6, 0)) << "cancels batch 2";
  EXPECT_EQ(loader->getState(2), StagePhotoDistribute::kNotLoaded) << "a cancelled batch can be asked for again";
  // Batch 3 has to finish first, since asking for batch 2 while it is loading would cancel it in
  // turn.
  ASSERT_TRUE(waitFor([&] { return loader->getState(3) == StagePhotoDistribute::kLoaded; }));
  ASSERT_TRUE(loader->loadStagePhotosMeida("10001", 2, 6, 0));
  ASSERT_TRUE(waitFor([&] { return loader->getState(2) == StagePhotoDistribute::kLoaded; }));
  EXPECT_EQ(loader->getBatchData(2).size(), 6u);
  EXPECT_FALSE(loader->loadStagePhotosMeida("10001", 2, 6, 0)) << "already loaded";
  // A loaded batch cannot be marked as not loaded; markState reports the refusal with false.
  EXPECT_FALSE(loader->markState(2, StagePhotoDistribute::kNotLoaded));
  const auto asked = requestsTo("/picture/");
  // The second try for batch 2 was the last request made, so its query is at the back; the batch
  // number and size go out as page and pagesize.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(queryValue(asked.back(), "page"), "2");
  EXPECT_EQ(queryValue(asked.back(), "pagesize"), "6");
  EXPECT_EQ(queryValue(asked.back(), "pictype"), "still");
}

TEST_F(PhotoLoaderTest, ARefusedBatchGoesBackToNotLoadedAndOnlyThatBatch) {
  loader->markState(1, StagePhotoDistribute::kLoading);   // batch 1 asked elsewhere, still under way
  ASSERT_TRUE(loader->loadStagePhotosMeida("no-such-title", 2, 6, 0));
  // This waits for the reply and not for the state, because kNotLoaded is also the state a batch
  // starts in.
  ASSERT_TRUE(waitForReplies(1));
  EXPECT_EQ(loader->getState(2), StagePhotoDistribute::kNotLoaded);
  EXPECT_EQ(loader->getState(1), StagePhotoDistribute::kLoading) << "not batch 1";
  EXPECT_TRUE(loader->getBatchData(2).empty());
}

class PhotoViewerTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // Saving writes to Pictures below HOME, so HOME is pointed at the test's own folder to keep
    // the user's album out of it. The old values are optionals, which tells an unset variable from
    // an empty one.
    if (const char* h = std::getenv("HOME")) savedHome = h;
    if (const char* c = std::getenv("XDG_CONFIG_HOME")) savedConfig = c;
    ::setenv("HOME", home.dir().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    // The base class is torn down while HOME still names the test's folder; the saved values come
    // back after that.
    PageTest::TearDown();
    if (savedHome) ::setenv("HOME", savedHome->c_str(), 1);
    if (savedConfig) ::setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
  }
  // With back set, the viewer gets an empty pressBackSel: its mere presence is what lets the back
  // button pop, as the last test shows.
  std::shared_ptr<PhotoViewController> openViewer(int stills, const std::string& mid = "10001", bool back = true) {
    auto viewer = std::make_shared<PhotoViewController>(stills, "赤焰行动", mid);
    if (back) viewer->pressBackSel = [] {};
    navigation->pushViewController(viewer, false);
    return viewer;
  }
  static bool saveEnabled(const PhotoViewController& viewer) { return viewer.downCurImageToAlbumBtn->isEnabled(); }
  // Moves the large list to a page, 1024 points each, so index 6 is offset 6144. It then makes the
  // call that ends a real slide, which a plain change of offset stands for only in part.
  void restOn(PhotoViewController& viewer, int index) {
    viewer.onePhotoList->setContentOffset({1024.0 * index, 0});
    viewer.onePhotoList->scrollViewDidEndDecelerating(*viewer.onePhotoList);
  }
  std::optional<std::string> savedHome, savedConfig;
};

TEST_F(PhotoViewerTest, PagingLoadsBatchesAndTheStripAndTitleFollow) {
  auto viewer = openViewer(14);
  EXPECT_EQ(viewer->navigationBar->labelTitle->text(), "赤焰行动 (1/14)");
  EXPECT_FALSE(saveEnabled(*viewer)) << "disabled until the still has loaded";
  ASSERT_TRUE(waitFor([&] { return saveEnabled(*viewer); }));
  ASSERT_EQ(viewer->sixPhotoList->pages().at(0)->subviews().size(), 7u) << "six thumbnails and the frame";
  // 623 + 400 = 1023 is one short of a page width, so the title still counts the first still.
  viewer->onePhotoList->setContentOffset({623, 0});
  EXPECT_EQ(viewer->navigationBar->labelTitle->text(), "赤焰行动 (1/14)");
  viewer->onePhotoList->setContentOffset({624, 0});
  EXPECT_EQ(viewer->navigationBar->labelTitle->text(), "赤焰行动 (2/14)") << "trunc((624 + 400) / 1024) = 1";

  // Index 6 is the first still beyond batch 1. It lies on strip page 6 / 6 = 1, in slot 6 % 6 = 0,
  // which is where the frame is expected below.
  restOn(*viewer, 6);
  EXPECT_EQ(viewer->navigationBar->labelTitle->text(), "赤焰行动 (7/14)");
  EXPECT_EQ(viewer->sixPhotoList->curPageIndex, 1);
  EXPECT_FALSE(saveEnabled(*viewer)) << "still 7's batch is not here yet";
  ASSERT_TRUE(waitFor([&] { return saveEnabled(*viewer); }));
  const auto asked = requestsTo("/picture/");
  // One request for each of the two batches: paging on has not asked for batch 1 again.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(queryValue(asked[1], "page"), "2");
  auto frame = viewer->sixPhotoList->pages().at(1)->viewWithTag(SeeSixPhotoListView::kSelectedTag);
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->isHidden());
  EXPECT_EQ(frame->frame(), SeeSixPhotoListView::selectedFrame(0));
  settle(0.5);
  shoot("photo-viewer-7-of-14");

  // The point is the middle of slot 1, whose frame is 155 x 102 at (189, 637) on screen. On strip
  // page 1 this slot is index 6 + 1 = 7, the eighth still.
  tap({189 + 77, 637 + 51});   // the second thumbnail of the strip's second page: still 8
  EXPECT_EQ(viewer->navigationBar->labelTitle->text(), "赤焰行动 (8/14)");
  EXPECT_EQ(viewer->onePhotoList->firstVisiblePage(), 7);
  // The view fetched before the tap is checked again: the selection moves the same frame along and
  // does not replace it.
  EXPECT_EQ(frame->frame(), SeeSixPhotoListView::selectedFrame(1));

  restOn(*viewer, 12);
  // The strip page must exist before at(2) is called below, because at() throws for a missing key.
  ASSERT_TRUE(waitFor([&] { return viewer->sixPhotoList->pages().count(2) && saveEnabled(*viewer); }));
  settle(0.3);
  EXPECT_EQ(viewer->sixPhotoList->pages().at(2)->subviews().size(), 3u) << "stills 12 and 13, and the frame";
}

TEST_F(PhotoViewerTest, SavingTellsWhetherThePictureReachedTheAlbum) {
  auto viewer = openViewer(14);
  ASSERT_TRUE(waitFor([&] { return saveEnabled(*viewer); }));
  viewer->saveImgToAlbum();
  ASSERT_TRUE(waitFor([] { return KesPrompt::sharedInstance().currentPromptInfo().has_value(); }, 3));
  // Type 9 is the prompt for a picture that reached the album, type 10 the one for a picture that
  // did not.
  EXPECT_EQ(KesPrompt::sharedInstance().currentPromptInfo()->type, 9u);
  const auto pictures = std::filesystem::path(home.dir()) / "Pictures";
  ASSERT_TRUE(std::filesystem::is_directory(pictures));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures), {}), 1);

  // The first prompt has to go, or the next wait would end at once on the old one.
  resetPrompts();
  std::filesystem::remove_all(pictures);
  // A plain file under the folder's name makes the save fail, as no picture can be written below
  // it. The folder is removed first because a file cannot be opened over it.
  std::ofstream(pictures.string()) << "not a folder";
  viewer->saveImgToAlbum();
  ASSERT_TRUE(waitFor([] { return KesPrompt::sharedInstance().currentPromptInfo().has_value(); }, 3));
  EXPECT_EQ(KesPrompt::sharedInstance().currentPromptInfo()->type, 10u);
}

TEST_F(PhotoViewerTest, ARefusedBatchIsNotAskedForAgainByItsOwnReload) {
  auto viewer = openViewer(14, "no-such-title");
  ASSERT_TRUE(waitFor([] { return !requestsTo("/picture/").empty(); }));
  // Gives the refusal time to arrive before the reload is called by hand.
  settle(0.5);
  auto done = std::make_shared<DisToUIDelegateEntity>();   // a done reply that brought no record
  done->dataType = static_cast<int>(StagePhotoDistribute::kStagePhotosType);
  viewer->ReloadDataWithType(done);
  settle(0.5);
  EXPECT_EQ(requestsTo("/picture/").size(), 1u) << "an answer without stills does not ask again by itself";
  EXPECT_FALSE(saveEnabled(*viewer));
}

TEST_F(PhotoViewerTest, ABrokenConnectionIsTriedOnceMoreFromTheReplyCache) {
  {
    // The first viewer fills the reply cache with batch 1. It is popped, and its pointer ends with
    // the block, before the connection is broken for the second one.
    auto first = openViewer(14);
    ASSERT_TRUE(waitFor([&] { return first->photoDistribute->getState(1) == StagePhotoDistribute::kLoaded; }));
    navigation->popToRootViewControllerAnimated(false);
  }
  fixture().reset();
  fixture().fault("/picture/", "cutoff", 10);
  auto viewer = openViewer(14);
  ASSERT_TRUE(waitFor([&] { return viewer->photoDistribute->getState(1) == StagePhotoDistribute::kLoaded; }));
  // The error text stays although the batch is loaded in the end, so it tells that the network try
  // did fail.
  EXPECT_EQ(viewer->lastErrorString, "A connection failure occurred");
  EXPECT_EQ(requestsTo("/picture/").size(), 1u) << "the second try is the reply cache's";
}

TEST_F(PhotoViewerTest, TheBackButtonPopsOnlyWhenTheOpenerAskedForIt) {
  auto viewer = openViewer(14, "10001", false);
  tap({40, 23});
  // A pop would need time to show, so the check that nothing happened waits first.
  settle(0.5);
  EXPECT_EQ(navigation->topViewController(), viewer) << "no back operation set";
  // The closure does nothing itself; the viewer does the popping once one is set.
  viewer->pressBackSel = [] {};
  tap({40, 23});
  ASSERT_TRUE(waitFor([&] { return navigation->topViewController() != viewer; }, 3));
}

}  // namespace
