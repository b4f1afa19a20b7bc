// The detail page with its cards against the fixture service, as a user
// drives it: a film filled and watched through its resolved link, a series
// through the chooser, downloads added or refused, the related-title pages.
// Screenshots go to build/tests/UI/MediaPage/ for a person to open.
#include "tests/support/MediaPageTestSupport.h"

#include "Classes/Download/DiskCapacity.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/Download/MediaDownloadUnit.h"
#include "Classes/Common/KesAlertView.h"
#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/UI/MediaPage/ChooseCollectButton.h"
#include "Classes/UI/MediaPage/ChooseCollectButtonView.h"
#include "Classes/UI/MediaPage/ChooseCollectView.h"
#include "Classes/UI/MediaPage/CommentViewController.h"
#include "Classes/UI/MediaPage/MediaBaseInfoView.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/MediaPage/MediaPosterFile.h"
#include "Classes/UI/MediaPage/MediaQualityCommentView.h"
#include "Classes/UI/MediaPage/MediaRelatedMediaView.h"
#include "Classes/UI/MediaPage/MediaStagePhotoView.h"
#include "Classes/UI/MediaPage/StagePhotoEntity.h"
#include "Classes/UI/Player/PlayManagerBase.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using namespace mediapagetest;
using channeltest::requestsTo;

// Taps through the detail page against the fixture service and checks what reaches the cards, the
// player, the prompts and the download manager. Replies arrive while the run loop turns, so the
// tests wait on a condition or settle before they look. Playback is judged from the calls
// PlayManagerBase records: the helpers here wait for a start and fetch the newest one. Prompts,
// disk space and downloads live in shared singletons, so prompts are reset just before the action
// whose prompt is checked, and the disk source is put back after use.
class MediaPageFlowTest : public PageTest {
 protected:
  // Both the film and the series test compare with this address, since the fixture resolves their
  // ksp links to the same playlist.
  std::string episodeAddress() const { return fixture().baseUrl() + "/hls/ep1/index.m3u8"; }
  // Loaded means the stills are in and at least one comment cell exists. The null checks come
  // first because the early polls can run before the detail has built the cards.
  bool waitForCards(const MediaPageViewController& page) {
    return waitFor([&] {
      return page.stagephotoView && page.stagephotoView->isLoaded() && page.qualityCmtView &&
             !page.qualityCmtView->cells.empty();
    });
  }
  // Scans the whole log, so true means a start was recorded at some point, not that it was the
  // latest call.
  bool waitForPlay() {
    return waitFor([] {
      for (const auto& call : PlayManagerBase::recordedCalls())
        if (call.operation == "startPlayMediaData") return true;
      return false;
    });
  }
  // Later matches overwrite earlier ones, which leaves the newest start. Null means nothing was
  // started, and the failing-link test relies on that.
  const PlayManagerBase::PlayCall* lastStart() const {
    const PlayManagerBase::PlayCall* found = nullptr;
    for (const auto& call : PlayManagerBase::recordedCalls())
      if (call.operation == "startPlayMediaData") found = &call;
    return found;
  }
};

TEST_F(MediaPageFlowTest, AFilmFillsItsCardsAndWatchPlaysItsResolvedLink) {
  auto page = openLoaded("10028");
  ASSERT_TRUE(waitForCards(*page));
  EXPECT_EQ(requestsTo("/picture/").size(), 1u);
  EXPECT_EQ(requestsTo("/vote/").size(), 1u);
  EXPECT_LE(page->stagephotoView->loadedImageViewArray.size(), 12u);
  EXPECT_EQ(page->relatedMediaView->relatedMediaArray.size(), 3u);
  // Top plus height must come to 748 whatever height the card worked out for itself.
  EXPECT_EQ(page->qualityCmtView->frame().y() + page->qualityCmtView->frame().height(), 748);
  ASSERT_TRUE(page->qualityCmtView->moreCmtBtn);
  const auto poster = MediaPosterFile::pathFor("10028");
  ASSERT_TRUE(poster);
  EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(*poster); })) << "the poster is saved for the history page";
  // The temporary name must be gone once the finished poster is in place.
  EXPECT_FALSE(std::filesystem::exists(*poster + ".Tmp"));
  settle(0.5);
  shoot("film-detail");

  tapCentre(*page->baseInfoView->watchBtn);
  ASSERT_TRUE(waitForPlay());
  // The hashid comes from the loaded record, so this ties the single link request to the film's
  // first task.
  EXPECT_EQ(requestsTo("/ksp/" + page->mediaEntity->tasksInfo->taskAt(0)->hashid).size(), 1u);
  // A film starts with source type 2, a series episode from the chooser with 5.
  EXPECT_EQ(lastStart()->movieSrcType, 2);
  EXPECT_EQ(lastStart()->urls, std::vector<std::string>{episodeAddress()});
  EXPECT_TRUE(page->playmanager);
  // The page holds its player until the player reports that it closed, so the exit has to clear
  // the page's reference.
  page->playmanager->exitPlay();
  EXPECT_FALSE(page->playmanager) << "dropped when the player closed";

  settle(0.5);
  // This point is the back button; one controller left on the stack means only the root remains.
  tap({40, 23});
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(MediaPageFlowTest, ASeriesOpensTheChooserWithWrapCopiesAndPlaysTheEpisode) {
  auto page = openLoaded("40031");
  ASSERT_TRUE(waitForCards(*page));
  tapCentre(*page->baseInfoView->watchBtn);
  ASSERT_TRUE(page->chooseCollectView);
  settle(0.5);
  auto& panel = *page->chooseCollectView;
  EXPECT_EQ(panel.frame(), ChooseCollectView::shownFrame());
  EXPECT_EQ(panel.pageCountSum, 3u);
  EXPECT_EQ(panel.pagesOf(1).size(), 5u) << "three pages and the two wrap copies";
  shoot("series-chooser");

  panel.pageControlEx->setCurrentPage(2);
  // The drag handler takes no argument, so the page has to be set on the control before it is
  // called.
  panel.pageControlExDrag();
  EXPECT_EQ(panel.watchScrollView->contentOffset().x, 1308);
  auto button = panel.pagesOf(1)[1]->buttons[2];   // page 2, third episode
  EXPECT_EQ(button->currentTitle(), "45");
  tapCentre(*button);
  ASSERT_TRUE(waitForPlay());
  EXPECT_EQ(lastStart()->movieSrcType, 5);
  // The hashid proves that the tapped button's own episode was started, which the shared fixture
  // address alone could not show.
  EXPECT_EQ(lastStart()->taskHashId, button->data->hashid);
  EXPECT_EQ(lastStart()->urls, std::vector<std::string>{episodeAddress()}) << "resolved from its ksp link";
  settle(0.5);
  EXPECT_FALSE(page->chooseCollectView) << "watching closes the chooser";
}

// The typed alert shown in the window, if any.
std::shared_ptr<KesAlertView> shownAlert(const kes::View& view) {
  for (const auto& sub : view.subviews()) {
    // An alert that is in the tree but no longer visible is passed over, and the search goes on
    // into its subviews.
    if (auto alert = std::dynamic_pointer_cast<KesAlertView>(sub); alert && alert->isVisible()) return alert;
    if (auto inner = shownAlert(*sub)) return inner;
  }
  return nullptr;
}

// An episode whose link answers an error ends the wait with the play-failed
// alert; offline the link is not asked and the no-network prompt shows.
// Neither starts a player.
TEST_F(MediaPageFlowTest, AnEpisodeWhoseLinkFailsEndsTheWaitAndSaysSo) {
  auto page = openLoaded("40031");
  ASSERT_TRUE(waitForCards(*page));
  tapCentre(*page->baseInfoView->watchBtn);
  ASSERT_TRUE(page->chooseCollectView);
  settle(0.5);
  auto failing = page->chooseCollectView->pagesOf(1)[1]->buttons[0];
  // The fault names this one hashid and is set before the press, so the link answers with an error
  // the first time it is asked.
  fixture().fault("/ksp/" + failing->data->hashid, "badEnvelope");
  resetPrompts();
  failing->buttonPressDown();
  ASSERT_TRUE(waitFor([&] { return shownAlert(*window) != nullptr; }));
  EXPECT_EQ(shownAlert(*window)->alertType(), 1u);
  EXPECT_EQ(requestsTo("/ksp/" + failing->data->hashid).size(), 1u);
  EXPECT_TRUE(waitFor([] {
    // Type 0 is the wait prompt. No prompt at all passes, and so does one of another type that has
    // taken its place.
    const auto& wait = KesPrompt::sharedInstance().currentPromptInfo();
    return !(wait && wait->type == 0);
  }, 2)) << "the wait prompt went";
  // Closed here so that the offline half starts without the first half's alert in the window.
  shownAlert(*window)->dismissWithClickedButtonIndex(0, false);

  kes::test::setNetworkReachable(false);
  resetPrompts();
  // A different episode from the failing one, so that the empty request list below cannot be
  // confused with the request already sent.
  auto offline = page->chooseCollectView->pagesOf(1)[1]->buttons[1];
  offline->buttonPressDown();
  ASSERT_TRUE(waitFor([] {
    auto shown = KesPrompt::sharedInstance().currentPromptInfo();
    return shown && shown->type == 2;
  }));
  EXPECT_TRUE(requestsTo("/ksp/" + offline->data->hashid).empty());
  // A resolved link would be kept in purl; empty shows that nothing was filled in while offline.
  EXPECT_TRUE(offline->data->purl.empty());
  kes::test::setNetworkReachable(true);
  // No start is recorded over the whole test, so this covers the failed link and the offline press
  // together.
  EXPECT_FALSE(lastStart()) << "nothing played";
  EXPECT_FALSE(page->playmanager);
}

TEST_F(MediaPageFlowTest, DownloadsGoToTheDownloadManagerOrAreRefusedWithTheRightPrompt) {
  DownloadManager::sharedInstance().loadAllTasks();   // as the main screen does at start-up
  auto page = openLoaded("10028");
  tapCentre(*page->baseInfoView->downloadBtn);
  auto task = page->mediaEntity->tasksInfo->taskAt(0);
  auto& manager = DownloadManager::sharedInstance();
  // The unit is not listed when the tap returns, because the link has to be resolved first; its
  // address is checked below.
  ASSERT_TRUE(waitFor([&] { return manager.getAUnitFromDownloadList(task->hashid) != nullptr; }));
  const MediaDownloadTaskInfo& added = *manager.getAUnitFromDownloadList(task->hashid)->mediaTaskInfo;
  EXPECT_EQ(added.hashID, task->hashid);
  EXPECT_EQ(added.downloadM3U8URL, episodeAddress());
  EXPECT_EQ(added.mediaType, "movie");
  EXPECT_GT(added.mediaSize, 0);
  EXPECT_EQ(page->baseInfoView->downloadBtn->titleForState(kes::ControlStateNormal), "已下载");

  // A series episode from the chooser's download tab, refused for want of space.
  DiskCapacity::setFileSystemAttributesSource([] { return std::optional<DiskCapacity::FileSystemAttributes>(); });
  // The source now returns no attributes. The shared object takes that up only on a refresh, which
  // must come before the download is tried.
  DiskCapacity::sharedInstance().refreshPhysicalCapacityInfo();
  auto series = openLoaded("40031");
  resetPrompts();
  tapCentre(*series->baseInfoView->downloadBtn);
  settle(0.5);
  ASSERT_TRUE(series->chooseCollectView);
  // Index 2 selects the download tab's pages; the watch tab's are under 1.
  auto button = series->chooseCollectView->pagesOf(2)[0]->buttons[0];
  tapCentre(*button);
  ASSERT_TRUE(waitFor([] {
    auto shown = KesPrompt::sharedInstance().currentPromptInfo();
    // Skips the wait prompt, type 0, so that the check sees the outcome of the request.
    return shown && shown->type != 0;
  }));
  EXPECT_EQ(KesPrompt::sharedInstance().currentPromptInfo()->type, 8u) << "only the shortage, not type 7";
  // The one unit is the film added above; the refused episode left nothing behind.
  EXPECT_EQ(DownloadManager::sharedInstance().mediaDownloadUnitsList.size(), 1u);
  EXPECT_FALSE(button->isDowned);
  // The capacity object outlives this test, so the source is cleared and read again, or later
  // downloads would still find no space.
  DiskCapacity::setFileSystemAttributesSource(nullptr);
  DiskCapacity::sharedInstance().refreshPhysicalCapacityInfo();
}

TEST_F(MediaPageFlowTest, RelatedTitlesKeepAtMostTwoPagesThatDoNotOwnEachOther) {
  auto first = openLoaded("10028");
  ASSERT_TRUE(waitFor([&] { return first->relatedMediaView && !first->relatedMediaView->relatedMediaArray.empty(); }));
  // A button's tag is the first tag plus its index, so this opens the first related title and plus
  // one below opens the second.
  first->relatedMediaView->relatedMediaBtnClicked(MediaRelatedMediaView::kFirstButtonTag);
  settle(0.7);
  ASSERT_TRUE(first->nextPageViewCtrl);
  // Held weakly, because a strong reference in the test would itself keep the replaced page alive
  // and defeat the expiry check.
  std::weak_ptr<MediaPageViewController> second = first->nextPageViewCtrl;
  ASSERT_TRUE(waitFor([&] { return second.lock()->mediaEntity != nullptr; }));
  // Clicked on the second page, yet the first page ends up holding the new one: root, first,
  // second becomes root, first, third.
  second.lock()->relatedMediaView->relatedMediaBtnClicked(MediaRelatedMediaView::kFirstButtonTag + 1);
  settle(0.7);
  ASSERT_EQ(navigation->viewControllers().size(), 3u) << "root, the first page, the newest related page";
  EXPECT_TRUE(second.expired()) << "the replaced related page is gone";
  auto third = first->nextPageViewCtrl;
  ASSERT_TRUE(third);
  EXPECT_EQ(navigation->topViewController(), third);

  third->backBtnPressed();
  settle(0.6);
  EXPECT_EQ(navigation->topViewController(), first);
  // Going back must also clear the first page's reference, or the closed page would stay in
  // memory.
  EXPECT_FALSE(first->nextPageViewCtrl);

  std::weak_ptr<MediaPageViewController> gone = first;
  first->relatedMediaView->relatedMediaBtnClicked(MediaRelatedMediaView::kFirstButtonTag);
  settle(0.7);
  // The test's own strong references go before the pop. After it, only a cycle between the two
  // pages could keep the first one alive.
  first.reset();
  third.reset();
  navigation->popToRootViewControllerAnimated(false);
  settle(0.1);
  EXPECT_TRUE(gone.expired()) << "a page and its related page hold each other only one way";
}

TEST_F(MediaPageFlowTest, SubScreensArePushedAndTheNextAppearanceWithoutNetworkStaysQuiet) {
  auto page = openLoaded("10028");
  ASSERT_TRUE(waitForCards(*page));
  tapCentre(*page->qualityCmtView->moreCmtBtn);
  settle(0.5);
  auto comments = std::dynamic_pointer_cast<CommentViewController>(navigation->topViewController());
  ASSERT_TRUE(comments);
  EXPECT_EQ(comments->mediaId, "10028");
  EXPECT_GT(comments->num, 0);
  // Cut before the pop, so that the page reappears while offline.
  kes::test::setNetworkReachable(false);
  resetPrompts();
  navigation->popViewControllerAnimated(false);
  settle(0.1);
  EXPECT_FALSE(KesPrompt::sharedInstance().currentPromptInfo()) << "no prompt right after a sub-screen";
  // Stands for a later appearance. The silence after a sub-screen holds for one appearance only,
  // so this one must prompt.
  page->viewWillAppear(false);
  ASSERT_TRUE(waitFor([] { return KesPrompt::sharedInstance().currentPromptInfo().has_value(); }, 2));
  EXPECT_EQ(KesPrompt::sharedInstance().currentPromptInfo()->type, 2u);
}

TEST_F(MediaPageFlowTest, WithoutNetworkOrRecordTheNoNetworkViewShows) {
  // Switched off before the page opens, so its first load can only look in the cache, which holds
  // no record for this id.
  kes::test::setNetworkReachable(false);
  auto page = open("10999");
  ASSERT_TRUE(waitFor([&] { return page->netNOOKView != nullptr; }));
  EXPECT_FALSE(page->mediaEntity);
  EXPECT_TRUE(requestsTo("/media/").empty()) << "the cache only";
  settle(0.3);
  shoot("no-network");
}

}  // namespace
