// The main screen against the fixture service on the real clock: the
// highlights page with its pictures, a swipe through the "movie" list that
// asks only for the page it stops on, the no-network view, the warm cache
// offline and the cache fallback after a time-out. Pictures of the screens
// are written to the build folder.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Common/KesPrompt.h"
#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/UI/MainView/Cards/EntertainmentTypeView.h"
#include "Classes/UI/MainView/Cards/HighlightItemView.h"
#include "Classes/UI/MainView/Cards/SmallItemView.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeDistribute.h"
#include "Classes/UI/MainView/PageView.h"
#include "Classes/UI/MainView/UILandscapeTableView.h"
#include "Classes/UI/MainView/ViewController.h"
#include "Classes/UI/MediaPage/MediaPageViewController.h"
#include "Classes/UI/Player/PlayHistoryViewController.h"
#include "Classes/UI/Player/PlayManagerBase.h"
#include "Classes/UI/Setting/PreferenceManager.h"
#include "Classes/UI/Setting/countManager.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Animator.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/MainScreenFixture.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"

namespace {

using kes::test::fixture;

const std::string kPictures = std::string(KES_BINARY_DIR) + "/tests/UI/MainView/pictures";

class MainScreen : public kes::test::MainScreenFixture {
 protected:
  MainScreen() : MainScreenFixture(kPictures) {}

  // The page of the row in view.
  std::shared_ptr<PageView> shownPage() {
    // Two rows are in view while a swipe is under way, and a row may not have its page yet. Both
    // give null, so callers either poll this through waitFor or assert the result before using it.
    auto cells = table().tableView->visibleCells();
    if (cells.size() != 1 || cells[0]->contentView().subviews().empty()) return nullptr;
    return std::dynamic_pointer_cast<PageView>(cells[0]->contentView().subviews()[0]);
  }
  // A page without cards counts as not ready; otherwise a wait could end before the cards are
  // made. One card without a picture view or with a null image is enough to fail the whole page.
  bool picturesShown(const PageView& page) {
    for (const auto& item : page.items) {
      auto card = std::dynamic_pointer_cast<ItemViewBase>(item);
      if (!card || !card->pictureView() || card->pictureView()->image().isNull()) return false;
    }
    return !page.items.empty();
  }
  // A finger from right to left across the page.
  void swipeLeft() { swipe(800, 320); }
  // The launch counters of a new user's first launch: the guides are due.
  static void firstLaunch() {
    // Both files go before the relaunch, so that it finds no counters left from earlier launches.
    kes::FileManager::remove(PreferenceManager::getInstance().confFilePath());
    kes::FileManager::remove(kes::FileManager::join(kes::AppFolders::documents(), "iPadKestrova.plist"));
    countManager::getInstance().relaunchForTesting();
  }
};

TEST_F(MainScreen, TheHighlightsPageShowsItsBigAndSevenMiddleCardsWithPictures) {
  openMainScreen();
  ASSERT_TRUE(waitForChannel("selective"));
  std::shared_ptr<PageView> page;
  // The lambda stores the page at every poll, so after the wait the variable holds the very page
  // whose pictures were found, and the checks below can use it directly.
  ASSERT_TRUE(waitFor([&] { return (page = shownPage()) && picturesShown(*page); }));
  EXPECT_EQ(page->layoutType, "OneBigSevenMidView");
  EXPECT_EQ(page->items.size(), 8u);
  EXPECT_EQ(page->items[0]->frame(), kes::Rect(20, 12, 320, 434));
  EXPECT_GT(table().rowNum, 1);
  EXPECT_EQ(screen->pageControl->numberOfPages(), table().rowNum);
  EXPECT_FALSE(screen->pageControl->isHidden());
  // Prompt 0 is the wait spinner. It fades rather than vanishing at once, so its end is waited
  // for, and the picture is taken only afterwards.
  EXPECT_TRUE(waitFor([&] { return !promptShownOrWaiting(0); }, 3)) << "the wait spinner fades out";
  const kes::Image shot = picture("highlights.png");
  // A loaded picture, not the grey placeholder, in the big card.
  const kes::Color big = shot.pixelAt(35, 80);
  // In a grey pixel red, green and blue are nearly equal. The point (35, 80) is (15, 18) inside
  // the big card, which starts at (20, 12) of a page 50 points below the top; one pair of channels
  // differing by 0.02 or more there counts as colour.
  EXPECT_FALSE(std::abs(big.red - big.green) < 0.02 && std::abs(big.green - big.blue) < 0.02) << "a coloured poster";
}

TEST_F(MainScreen, ASwipeThroughTheMovieListAsksOnlyForThePageItStopsOn) {
  openMainScreen();
  ASSERT_TRUE(waitForChannel("selective"));
  screen->sendChannelKey("movie");
  ASSERT_TRUE(waitForChannel("movie"));
  ASSERT_GT(table().listPageTVTypeDistribute->getPageSum(), 2);
  // The requests made while opening the channel are dropped here, so the count further down covers
  // the swipe alone.
  fixture().reset();

  swipeLeft();
  ASSERT_TRUE(waitFor([&] { return table().listPageTVTypeDistribute->isHavePageData(2); }));
  std::shared_ptr<PageView> page;
  ASSERT_TRUE(waitFor([&] { return (page = shownPage()) && picturesShown(*page); }));
  // The swipe is horizontal, but the table scrolls along its own y axis, one page being 1024
  // points. An offset of 1024 therefore means the second row.
  EXPECT_EQ(table().tableView->contentOffset().y, 1024);
  EXPECT_EQ(page->layoutType, "FifteenSmallView");
  ASSERT_EQ(page->items.size(), 15u);
  for (const auto& item : page->items) EXPECT_TRUE(std::dynamic_pointer_cast<SmallItemView>(item));
  EXPECT_EQ(page->items[14]->frame(), kes::Rect(813, 456, 190, 214));
  const auto lists = requestsTo("/list/");
  // Exactly one request shows that neither the first page is asked for again nor the third fetched
  // ahead.
  ASSERT_EQ(lists.size(), 1u) << fixture().requests().dump();
  EXPECT_EQ(queryValue(lists[0], "page"), "2");
  EXPECT_EQ(queryValue(lists[0], "type"), "movie");
  EXPECT_EQ(screen->pageControl->currentPage(), 2);
  picture("movie-page-2.png");

  // Back to page 1, which is held: nothing is asked.
  fixture().reset();
  // Rows count from 0 here, while page data, the page query and the page control count from 1:
  // setCurPage(0) goes to page 1.
  table().setCurPage(0);
  kes::RunLoop::main().runFor(0.3);
  EXPECT_TRUE(requestsTo("/list/").empty());
}

TEST_F(MainScreen, AStartWithoutNetworkAndCacheShowsTheNoNetworkView) {
  // The network has to be off before the screen opens, since the first load starts with the
  // opening.
  kes::test::setNetworkReachable(false);
  openMainScreen();
  kes::RunLoop::main().runFor(0.3);
  ASSERT_TRUE(table().noNetNoCacheView);
  EXPECT_EQ(table().noNetNoCacheView->superview(), &table());
  EXPECT_TRUE(screen->pageControl->isHidden());
  EXPECT_FALSE(promptShownOrWaiting(0)) << "no wait spinner";
  EXPECT_TRUE(requestsTo("/").empty());
  EXPECT_FALSE(promptShownOrWaiting(2)) << "held until the first-start check";
  // With the 0.3 s above this makes 1.2 s since the opening, enough for the first-start check to
  // have run and released prompt 2.
  kes::RunLoop::main().runFor(0.9);
  EXPECT_TRUE(promptShownOrWaiting(2)) << "the first-start check shows it, without tasks to offer";
  // The prompt is taken away before the picture is made, so it cannot cover the artwork compared
  // below.
  KesPrompt::sharedInstance().reset();
  const kes::Image shot = picture("no-network.png");
  const kes::Image art = kes::Image::imageNamed("sr_no_net");
  // The picture stands at (402, 220) of the page, 50 points below the top.
  EXPECT_EQ(shot.pixelAt(402 + 116, 50 + 220 + 72).argb32(), art.pixelAt(116, 72).argb32());
}

TEST_F(MainScreen, WithAWarmCacheAndNoNetworkThePagesComeFromTheCache) {
  openMainScreen();
  ASSERT_TRUE(waitForChannel("selective"));
  const int pages = table().rowNum;
  // The first screen and the pages it holds must be gone before the second opens; what the second
  // one shows then has to come from the stored replies.
  screen.reset();
  window.reset();
  fixture().reset();

  kes::test::setNetworkReachable(false);
  openMainScreen();
  ASSERT_TRUE(waitForChannel("selective"));
  EXPECT_EQ(table().rowNum, pages);
  EXPECT_FALSE(table().noNetNoCacheView);
  EXPECT_TRUE(requestsTo("/").empty());
  auto page = shownPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->items.size(), 8u);
  picture("highlights-offline.png");
}

TEST_F(MainScreen, ATimeOutFallsBackToTheCachedPageAndAMissShowsPromptThree) {
  openMainScreen();
  ASSERT_TRUE(waitForChannel("selective"));
  screen->sendChannelKey("movie");
  ASSERT_TRUE(waitForChannel("movie"));
  fixture().reset();
  KesPrompt::sharedInstance().reset();

  // Page 1 timed out: it is read back from the reply cache.
  table().listPageTVTypeDistribute->clearAllPageData();
  // The time-out is made by hand and passed straight to the table, so no real waiting is needed.
  // The same entity serves both halves of the test; just the page in view changes between them.
  auto timedOut = std::make_shared<DisToUIDelegateEntity>();
  timedOut->dataType = 15;
  timedOut->returnType = 1;
  timedOut->returnErrorStr = UILandscapeTableView::kTimedOut;
  table().ReloadDataWithType(timedOut);
  ASSERT_TRUE(waitFor([&] { return table().listPageTVTypeDistribute->isHavePageData(1); }));
  EXPECT_TRUE(requestsTo("/list/").empty()) << "from the cache, not the network";
  EXPECT_EQ(table().lastErrorString, UILandscapeTableView::kTimedOut);
  EXPECT_FALSE(promptShownOrWaiting(3));

  // Page 6 was never fetched: the cache has nothing and prompt 3 follows.
  table().markIndex = 5;
  table().ReloadDataWithType(timedOut);
  ASSERT_TRUE(waitFor([&] { return promptShownOrWaiting(3); }, 5));
  EXPECT_FALSE(table().listPageTVTypeDistribute->isHavePageData(6));
  EXPECT_TRUE(requestsTo("/list/").empty());
}

// A new user's first visit of a list channel locks the screen for the menu's
// guide; a first page that never comes must not leave the lock in place.
TEST_F(MainScreen, TheGuidesLockGoesWhenTheFirstListPageFailsOrComesOffline) {
  // Nothing is cached before the last case.
  struct Case { const char* name; bool cacheFirst; bool offline; bool serverFault; };
  const Case cases[] = {
      {"the service fails, nothing cached", false, false, true},
      {"offline, nothing cached", false, true, false},
      {"offline, from the cache", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The menu manager is shared and outlives a screen, so each case starts with a new one and
    // waits until the movie menu has arrived, as the guide under test belongs to that menu.
    MenuManager::resetSharedInstance();
    openMainScreen();
    ASSERT_TRUE(waitForChannel("selective"));
    ASSERT_TRUE(waitFor([] { return MenuManager::sharedInstance()->isHaveTheMenuWithChannelKey("movie"); }));
    // Visiting the list once stores its first page, and returning to "selective" makes the later
    // switch to "movie" a real change of channel. This has to happen while the service is still
    // reachable.
    if (c.cacheFirst) {
      screen->sendChannelKey("movie");
      ASSERT_TRUE(waitForChannel("movie"));
      screen->sendChannelKey("selective");
      ASSERT_TRUE(waitForChannel("selective"));
    }
    if (c.serverFault) fixture().fault("/list/", "status500");
    if (c.offline) kes::test::setNetworkReachable(false);
    // The counters are reset after the warm-up visit, because that visit would otherwise count as
    // the first one. The assertion below confirms that the guide is due before the lock is looked
    // for.
    firstLaunch();
    ASSERT_TRUE(countManager::getInstance().isShowCommonMenuGuide());

    screen->sendChannelKey("movie");
    // The run loop has not turned since sendChannelKey, so the lock must be set within that call.
    // It is then waited away, whichever way the load ends.
    ASSERT_TRUE(screen->commonLockView) << "the lock stands while the list loads";
    EXPECT_TRUE(waitFor([&] { return !screen->commonLockView; }, 10)) << "and goes with the load's end";
    EXPECT_EQ(table().QA[1], "movie");
    // The screen closes before the fixture is reset, so the next case opens its own screen and
    // starts without this one's fault.
    closeMainScreen();
    fixture().reset();
  }
}

// An empty filter result shows "暂无相关影片"; the next channel must not show it
// while its own list is on the way.
TEST_F(MainScreen, TheNextChannelDoesNotInheritAnEmptyResult) {
  openMainScreen();
  ASSERT_TRUE(waitForChannel("selective"));
  screen->sendChannelKey("movie");
  ASSERT_TRUE(waitForChannel("movie"));
  screen->fromFilterNotify({{"region", "nowhere"}}, "movie");
  // Both conditions are needed: the query now comes from the filter, and its reply has been found
  // empty. Only then is there a state that the next channel could wrongly take over.
  ASSERT_TRUE(waitFor([&] { return table().QA[2] == "init" && table().isNoResult == 1; }));

  // The delayed reply leaves a stretch of time in which the channel has changed but its list has
  // not come. Without it the tv cards could arrive first and hide a leftover label.
  fixture().fault("/list/", "delay", 3);
  screen->sendChannelKey("tv");
  ASSERT_TRUE(waitFor([&] { return table().QA[1] == "tv"; }, 2));
  EXPECT_EQ(table().isNoResult, 0);
  auto page = shownPage();
  ASSERT_TRUE(page);
  for (const auto& view : page->subviews()) {
    auto label = std::dynamic_pointer_cast<kes::Label>(view);
    EXPECT_FALSE(label && label->text() == "暂无相关影片");
  }
  EXPECT_EQ(page->layoutType, "FifteenSmallView") << "the blank cards of the loading list";
}

TEST_F(MainScreen, ACardZoomsIntoItsDetailPageAndBackIntoItsPlace) {
  openMainScreen();
  ASSERT_TRUE(waitForChannel("selective"));
  std::shared_ptr<PageView> page;
  ASSERT_TRUE(waitFor([&] { return (page = shownPage()) && picturesShown(*page); }));
  auto card = std::dynamic_pointer_cast<ItemViewBase>(page->items[1]);   // the first middle card
  // The number of subviews before the tap is the baseline: the zoom adds two and must take both
  // away again, on the way in and on the way back.
  const size_t before = screen->view()->subviews().size();
  // The point is 100 points down the card, which starts 12 points into a page that lies 50 below
  // the top. That also explains the y of 62 in the expected rectangle, and x 512 is the middle of
  // 352 to 672.
  tap({512, 50 + 12 + 100});
  kes::RunLoop::main().runFor(0.35);   // the 0.2 s debounce, then part of the zoom
  EXPECT_TRUE(screen->isPressMark);
  EXPECT_EQ(screen->view()->subviews().size(), before + 2) << "the overlay and the growing frame";
  EXPECT_EQ(screen->aniItemRect, kes::Rect(352, 62, 320, 211));
  picture("zoom-in.png");

  auto* navigation = screen->navigationController();
  std::shared_ptr<MediaPageViewController> detail;
  ASSERT_TRUE(waitFor([&] {
    return (detail = std::dynamic_pointer_cast<MediaPageViewController>(navigation->topViewController())) != nullptr;
  }, 5));
  EXPECT_FALSE(screen->isPressMark);
  EXPECT_EQ(detail->mediaId, card->mid);
  EXPECT_EQ(detail->mediaName, card->titleText());
  EXPECT_EQ(screen->view()->subviews().size(), before) << "the zoom's views are gone";

  screen->didMediaPageViewControllerBackBtnClicked(*detail);
  // The pop is finished when the call returns; only the shrinking picture goes on. A null
  // aniItemImage marks its end, so the subviews are counted after that wait.
  EXPECT_EQ(navigation->topViewController(), screen);
  kes::RunLoop::main().runFor(0.2);
  picture("zoom-out.png");
  ASSERT_TRUE(waitFor([&] { return screen->aniItemImage.isNull(); }, 3));
  EXPECT_EQ(screen->view()->subviews().size(), before);
}

TEST_F(MainScreen, ALiveCardPlaysItsPlayListAndLaterLiveCardsStillOpen) {
  openMainScreen();
  ASSERT_TRUE(waitForChannel("selective"));
  // The recorded calls are static and shared between tests, so old entries are cleared before the
  // first wait for a call.
  PlayManagerBase::clearRecordedCalls();
  auto live = std::make_shared<EntertainmentTypeView>();
  // The second last argument is the address of a play list that must be looked up first, the last
  // one a stream address. With the stream address empty, the card has to take the way through the
  // look-up.
  live->createByMid("50001", "EntertainmentSelectiveChannelBig", "", "", "直播", "", "", fixture().baseUrl() + "/playlist/50001",
                    "");
  screen->pressLiveItemX(live);
  ASSERT_TRUE(waitFor([&] { return !PlayManagerBase::recordedCalls().empty(); }, 10));
  const auto& call = PlayManagerBase::recordedCalls().back();
  EXPECT_EQ(call.operation, "startPlayWithMediaId");
  EXPECT_EQ(call.movieSrcType, 8);
  EXPECT_EQ(call.mediaName, "直播");
  ASSERT_EQ(call.urls.size(), 1u);
  // The address played is the stream named inside the play list, not the address of the list
  // itself.
  EXPECT_NE(call.urls[0].find("/hls/50001/"), std::string::npos);

  // A play list the server does not know: the look-up ends and the next card opens.
  screen->clearMoviePlayer();
  auto unknown = std::make_shared<EntertainmentTypeView>();
  unknown->createByMid("x", "EntertainmentSelectiveChannelBig", "", "", "无", "", "", fixture().baseUrl() + "/playlist/none", "");
  screen->pressLiveItemX(unknown);
  // The pending look-up is held in pushMpurlDistribute. If a failure left it set, later live cards
  // could not open, so the test waits for null before pressing the next one.
  ASSERT_TRUE(waitFor([&] { return !screen->pushMpurlDistribute; }, 10)) << "a failed look-up clears the pending card";
  PlayManagerBase::clearRecordedCalls();
  auto direct = std::make_shared<EntertainmentTypeView>();
  direct->createByMid("y", "EntertainmentSelectiveChannelBig", "", "", "直连", "", "", "", "http://127.0.0.1:1/live.m3u8");
  screen->pressLiveItemX(direct);
  // The run loop does not turn between the press and this check, so the call must have been
  // recorded within pressLiveItemX.
  ASSERT_EQ(PlayManagerBase::recordedCalls().size(), 1u) << "a purl plays at once, without a request";
  EXPECT_EQ(PlayManagerBase::recordedCalls()[0].urls, std::vector<std::string>{"http://127.0.0.1:1/live.m3u8"});
}

TEST_F(MainScreen, TheHistoryPageSlidesInLateAndItsBackButtonReturnsToTheMainScreen) {
  openMainScreen();
  auto* navigation = screen->navigationController();
  screen->delayForMoveHistoryLeft();
  // At 0.2 s the delay of 0.35 s has not run out, so the main screen is still alone on the stack.
  kes::RunLoop::main().runFor(0.2);
  EXPECT_EQ(navigation->viewControllers().size(), 1u) << "0.35 s after the entry";
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<PlayHistoryViewController>(navigation->topViewController()) != nullptr; }, 3));
  tap({40, 23});   // the back button
  ASSERT_TRUE(waitFor([&] { return navigation->topViewController() == screen; }, 3));

  // A delayed opening whose screen went meanwhile opens nothing.
  screen->delayForMoveHistoryLeft();
  screen.reset();
  window.reset();
  // The 0.5 s outlast the delay, so the postponed opening comes due with its screen already
  // destroyed. There is no expectation to check: the test passes if the run loop gets through
  // this. The navigation pointer does not own its object and is not used after the window is
  // released.
  kes::RunLoop::main().runFor(0.5);
}

}  // namespace
