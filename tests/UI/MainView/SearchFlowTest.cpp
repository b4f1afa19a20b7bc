// Search as a user drives it over the real main screen and the fixture
// service, on the real clock: the menu's search state, tips for the newest
// keystroke only, the cloud for empty text, the results page with six cards,
// page 2 fetched on a swipe, a second search replacing the page without a
// slide, the zoom into a detail page and back, and back to the main screen.
// Pictures go to build/tests/UI/MainView/pictures for a person to open.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Common/KesPrompt.h"
#include "Classes/Common/NavigationView.h"
#include "Classes/Download/DownloadViewController.h"
#include "Classes/UI/MainView/Menu/ChannelMenuView.h"
#include "Classes/UI/MainView/Menu/DismissButton.h"
#include "Classes/UI/MainView/Menu/NavigationButton.h"
#include "Classes/UI/MainView/Menu/RightMenuView.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Search/SearchKeyWordViewController.h"
#include "Classes/UI/MainView/Search/SearchMenuView.h"
#include "Classes/UI/MainView/Search/SearchResultFactory.h"
#include "Classes/UI/MainView/Search/SearchResultItemView.h"
#include "Classes/UI/MainView/Search/SearchResultView.h"
#include "Classes/UI/MainView/Search/SearchResultViewController.h"
#include "Classes/UI/MainView/Search/TagCloudViewController.h"
#include "Classes/UI/MainView/UILandscapeTableView.h"
#include "Classes/UI/MainView/ViewController.h"
#include "Classes/UI/MediaPage/MediaPageViewController.h"
#include "Classes/UI/Player/PlayHistoryViewController.h"
#include "Classes/UI/Setting/countManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Animator.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TableViewCell.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/MainScreenFixture.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"

namespace {

using kes::test::fixture;

const std::string kPictures = std::string(KES_BINARY_DIR) + "/tests/UI/MainView/pictures";

// gtest builds a new SearchFlow object for each test, but SearchResultFactory is one shared
// instance that outlives them, so both SetUp and TearDown reset it. The tests tap fixed points on
// a 1024 x 768 screen; waitFor polls a condition whose moment depends on an answer or an
// animation, while settle just lets a stated time pass.
class SearchFlow : public kes::test::MainScreenFixture {
 protected:
  SearchFlow() : MainScreenFixture(kPictures) {}

  // The factory is reset before the main screen opens, so that a results page left by an earlier
  // test cannot be taken for the current one. The last line is an ASSERT because a fatal failure
  // in SetUp makes gtest skip the test body: no test taps a screen whose table has not reached
  // "init".
  void SetUp() override {
    MainScreenFixture::SetUp();
    SearchResultFactory::shareInstance().resetForTesting();
    openMainScreen();
    ASSERT_TRUE(waitFor([&] { return table().QA[2] == "init"; }));
  }
  // Faults are cleared for "*" and not for one path, because a failed ASSERT can end a test
  // between setting a fault and clearing it. gtest runs TearDown in that case too, so the next
  // test does not inherit the fault.
  void TearDown() override {
    fixture().fault("*", "clear");
    SearchResultFactory::shareInstance().resetForTesting();
    MainScreenFixture::TearDown();
  }
  // Returns the values one query parameter had in the requests logged so far for exactly this
  // path, in log order. Requests without the parameter add nothing, so the size counts only those
  // that carry it. After page 1 and page 2 of a search were asked for, requestedKeys("/search/",
  // "page") gives {"1", "2"}.
  std::vector<std::string> requestedKeys(const std::string& path, const std::string& key = "key") {
    std::vector<std::string> found;
    for (const auto& request : fixture().requests()) {
      if (request["path"] != path) continue;
      for (const auto& pair : request["query"])
        if (pair[0] == key) found.push_back(pair[1].get<std::string>());
    }
    return found;
  }
  // Opens the menu and enters its search state.
  std::shared_ptr<RightMenuView> openSearch() {
    // The main screen, the results page and the detail page all answer this point with their menu
    // button, so the helper works over each of them. The menu needs the half second before its
    // search bar can be tapped.
    tap({1000, 20});
    settle(0.5);
    auto menu = MenuManager::sharedInstance()->rightMenuView.lock();
    // Returning null here keeps the second tap from landing on whatever page lies below; callers
    // must check the result before they use it.
    if (!menu) return nullptr;
    tap({880, 32});
    settle(0.4);
    return menu;
  }
  // The reference points into the menu's search bar, so it is good only while the caller holds the
  // menu.
  kes::TextField& field(RightMenuView& menu) { return menu.searchBar->searchField(); }
  // Set as soon as a search is created, which is before the page has slid in and been pushed;
  // tests that need the page on the stack also compare it with topViewController(). It is null
  // again once the page has been left.
  std::shared_ptr<SearchResultViewController> results() { return SearchResultFactory::shareInstance().srViewController; }
  // Gives the results page at rest, or null. During a swipe two cells can be visible at once, and
  // then there is no single shown page, so callers poll through waitFor until one cell remains and
  // it has content.
  std::shared_ptr<SearchResultView> shownResults() {
    auto page = results();
    if (!page) return nullptr;
    auto cells = page->srTableView->visibleCells();
    if (cells.size() != 1 || cells[0]->contentView().subviews().empty()) return nullptr;
    return std::dynamic_pointer_cast<SearchResultView>(cells[0]->contentView().subviews()[0]);
  }
  // True only when the shown page has exactly this many cards and each has both its mid and its
  // picture. A placeholder card has no mid, so a page whose answer has not come yet does not pass.
  bool cardsFilled(size_t count) {
    auto page = shownResults();
    if (!page || page->itemViews.size() != count) return false;
    for (const auto& card : page->itemViews)
      if (!card->mid || card->pic->image().isNull()) return false;
    return true;
  }
};

TEST_F(SearchFlow, TheSearchStateShowsTheCloudAndTheTipsOfTheNewestKeystroke) {
  auto menu = openSearch();
  ASSERT_TRUE(menu);
  // viewState is 2 in the search state and 1 in the navigation state. Both frames end at the right
  // edge of the screen: 612 + 412 = 1024 here, 776 + 248 = 1024 after leaving the search state.
  EXPECT_EQ(menu->viewState, 2);
  EXPECT_EQ(menu->frame(), kes::Rect(612, 0, 412, 768));
  ASSERT_TRUE(menu->buttonSearchCancel);
  // The button ends at the menu's own right edge, 330 + 82 = 412, since its frame is in the menu's
  // coordinates.
  EXPECT_EQ(menu->buttonSearchCancel->frame(), kes::Rect(330, 0, 82, 64));
  EXPECT_EQ(menu->buttonSearchCancel->currentTitle(), "取消");
  EXPECT_TRUE(field(*menu).isFirstResponder());
  auto& panel = *menu->searchMenuView;
  ASSERT_TRUE(panel.tagCloudViewController);
  ASSERT_TRUE(waitFor([&] { return !panel.tagCloudViewController->hotTipsLabelArray.empty(); }));
  // The rand parameter serves only to pick out the cloud's requests; its value is not checked,
  // just that the cloud asked once.
  EXPECT_EQ(requestedKeys("/tagcloud/", "rand").size(), 1u);
  settle(TagCloudViewController::kEnterSeconds);
  picture("search-cloud.png");

  // The first keystroke's answer is held back, so it comes after the second's.
  fixture().fault("/search/tip/", "delay", 1.5, 1);
  // The leading blank here and the trailing one below must reach neither searchWord nor the
  // requests, which are expected as plain "江" and "江子".
  field(*menu).insertText(" 江");
  settle(0.1);
  field(*menu).insertText("子 ");
  auto& tips = *panel.keyWordViewController;
  EXPECT_EQ(tips.searchWord, "江子") << "trimmed";
  EXPECT_TRUE(panel.tagCloudViewController->view()->isHidden());
  ASSERT_TRUE(waitFor([&] { return !tips.keyWordArray.empty(); }));
  // The first answer is delayed by 1.5 seconds, so after 2 more it has come in. Only then does the
  // loop below prove something: had the late answer for "江" replaced the list, tips without "江子"
  // could appear in it.
  settle(2.0);   // past the held-back answer
  EXPECT_EQ(requestedKeys("/search/tip/"), (std::vector<std::string>{"江", "江子"}));
  for (const auto& key : tips.keyWordArray) EXPECT_NE(key.find("江子"), std::string::npos) << key;
  EXPECT_FALSE(tips.view()->isHidden());
  picture("search-tips.png");

  // The field holds four characters, a blank, two words and a blank, so three deletions leave the
  // first blank. Text that is blank after trimming therefore counts as empty, hides the tips and
  // drops their rows at once, without waiting for a request.
  for (int i = 0; i < 3; ++i) field(*menu).deleteBackward();
  EXPECT_TRUE(tips.view()->isHidden()) << "empty text shows the cloud again";
  EXPECT_FALSE(panel.tagCloudViewController->view()->isHidden());
  EXPECT_TRUE(tips.keyWordArray.empty());

  // Leaving the search state keeps the menu open in its navigation state.
  field(*menu).insertText("ab");
  // x = 300 lies left of the menu, which begins at 612 in the search state. The first tap outside
  // only ends the search state; the menu stays on its page.
  tap({300, 400});
  settle(0.4);
  EXPECT_EQ(menu->viewState, 1);
  EXPECT_EQ(menu->frame(), kes::Rect(776, 0, 248, 768));
  EXPECT_TRUE(menu->superview());
  EXPECT_EQ(menu->searchBar->text(), "");
  EXPECT_FALSE(field(*menu).isFirstResponder());
  EXPECT_FALSE(menu->channelMenuView->isHidden());

  // The search key searches the field as it stands, not the text typed before.
  tap({880, 32});
  settle(0.4);
  // A line break stands for the keyboard's search key. The "ab" typed before was cleared on
  // leaving the search state, so the search runs with an empty key and still closes the menu.
  field(*menu).insertText("\n");
  EXPECT_EQ(SearchResultFactory::shareInstance().key_, "");
  EXPECT_TRUE(waitFor([&] { return !menu->superview(); }, 5)) << "a search closes the menu";
}

TEST_F(SearchFlow, ResultsSlideInPageTwoComesOnASwipeAndBackReturnsToTheMainScreen) {
  auto menu = openSearch();
  ASSERT_TRUE(menu);
  field(*menu).insertText("江");
  field(*menu).insertText("\n");
  ASSERT_TRUE(results());
  EXPECT_EQ(results()->keyType, "all");
  ASSERT_TRUE(waitFor([&] { return navigation()->topViewController() == results(); }, 5)) << "pushed once slid in";
  ASSERT_TRUE(waitFor([&] { return cardsFilled(6); }));
  auto page = results();
  EXPECT_EQ(page->view()->frame(), kes::Rect(0, 0, 1024, 768));
  // rfind with start position 0 can match only at the beginning, so this is a prefix test; the
  // count after it comes from the service and is left open.
  EXPECT_EQ(page->navigationBar->labelTitle->text().rfind("搜索“江”共", 0), 0u);
  ASSERT_GE(page->pageCount(), 2);
  EXPECT_EQ(requestedKeys("/search/", "page"), std::vector<std::string>{"1"});
  settle(0.3);
  picture("search-results.png");

  // The finger moves from x = 900 to x = 100, which brings in the next page. resultData is keyed
  // by the page number as text, counted from 1, while currentIndex counts from 0: page "2" is
  // index 1.
  swipe(900, 100);
  ASSERT_TRUE(waitFor([&] { return page->resultData.count("2") == 1; }));
  EXPECT_EQ(page->currentIndex, 1);
  ASSERT_TRUE(waitFor([&] { return cardsFilled(6); }));
  settle(0.3);
  picture("search-results-page2.png");
  swipe(100, 900);
  // The pause gives a repeated request for page 1 time to reach the log. Without it the check that
  // only pages 1 and 2 were asked for could pass too early.
  settle(1.0);
  EXPECT_EQ(page->currentIndex, 0);
  EXPECT_EQ(requestedKeys("/search/", "page"), (std::vector<std::string>{"1", "2"})) << "page 1 is not asked again";

  // A card zooms into its detail page; the detail page's back zooms back.
  auto card = shownResults()->itemViews[0];
  const std::string mid = *card->mid;
  tap({260, 160});
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<MediaPageViewController>(navigation()->topViewController()) != nullptr; }, 5));
  auto detail = std::dynamic_pointer_cast<MediaPageViewController>(navigation()->topViewController());
  EXPECT_EQ(detail->mediaId, mid);
  EXPECT_EQ(detail->mediaName, card->name->text());
  // The results page is on top of the stack as soon as the call returns, while the zoom picture is
  // still moving; aniItemImage is emptied only at the end, hence the wait for it.
  detail->backBtnPressed();
  EXPECT_EQ(navigation()->topViewController(), page);
  EXPECT_TRUE(waitFor([&] { return page->aniItemImage.isNull(); }, 5)) << "the zoom back cleared its records";

  page->backPressed();
  ASSERT_TRUE(waitFor([&] { return navigation()->topViewController() == screen; }, 5));
  EXPECT_FALSE(results());
  EXPECT_TRUE(screen->view()->window());
}

TEST_F(SearchFlow, ASecondSearchOverTheResultsReplacesThePageWithoutSliding) {
  auto menu = openSearch();
  ASSERT_TRUE(menu);
  field(*menu).insertText("江");
  field(*menu).insertText("\n");
  ASSERT_TRUE(waitFor([&] { return results() && navigation()->topViewController() == results(); }, 5));
  // Holding the first page keeps its object alive, so the later comparison cannot be fooled by a
  // new page allocated at the same address.
  auto first = results();

  menu = openSearch();
  ASSERT_TRUE(menu);
  field(*menu).insertText("叶知秋");
  field(*menu).insertText("\n");
  // The replacement happens kRefreshDelay after the search, so results() is read just past that
  // moment; earlier it could still give the first page.
  settle(SearchResultFactory::kRefreshDelay + 0.05);
  auto second = results();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  // isExist tells the two ways in apart. It is true when results were already on top, and the new
  // page stands at x = 0 at once; over a detail page it is false and the page starts at x = 1024,
  // just off the screen.
  EXPECT_TRUE(second->isExist);
  EXPECT_EQ(navigation()->topViewController(), second);
  EXPECT_EQ(second->view()->frame(), kes::Rect(0, 0, 1024, 768)) << "in place at once";
  ASSERT_TRUE(waitFor([&] { return second->resultData.count("1") == 1; }));
  EXPECT_EQ(requestedKeys("/search/").back(), "叶知秋");

  second->backPressed();
  // A single controller on the stack shows that the replaced page was not left beneath the new
  // one.
  EXPECT_TRUE(waitFor([&] { return navigation()->viewControllers().size() == 1; }, 5))
      << "back returns to the main screen in one step";
}

TEST_F(SearchFlow, ASearchOverADetailPageSlidesANewPageInOverIt) {
  auto menu = openSearch();
  ASSERT_TRUE(menu);
  field(*menu).insertText("江");
  field(*menu).insertText("\n");
  ASSERT_TRUE(waitFor([&] { return results() && navigation()->topViewController() == results() && cardsFilled(6); }));
  auto first = results();
  tap({260, 160});
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<MediaPageViewController>(navigation()->topViewController()) != nullptr; }, 5));
  auto detail = navigation()->topViewController();

  // The factory is called directly, without the menu, so the page's frame can be read before its
  // slide has moved it.
  SearchResultFactory::shareInstance().createSRView("叶知秋", "all");
  auto second = results();
  ASSERT_NE(second, first);
  EXPECT_FALSE(second->isExist);
  EXPECT_EQ(second->view()->frame().x(), 1024) << "it slides in";
  ASSERT_TRUE(waitFor([&] { return navigation()->topViewController() == second; }, 5));
  // The stack is main screen, first results, detail page, second results, so the detail page has
  // index 2. Back from the second results drops all three pages above the main screen, not just
  // the top one.
  EXPECT_EQ(navigation()->viewControllers().size(), 4u);
  EXPECT_EQ(navigation()->viewControllers()[2], detail);

  second->backPressed();
  EXPECT_TRUE(waitFor([&] { return navigation()->viewControllers().size() == 1; }, 5));
}

// The detail page's own menu button: the menu opens over the page, and a
// search from it slides its results in over the page.
TEST_F(SearchFlow, TheDetailPagesMenuButtonOpensTheMenuAndSearchesOverThePage) {
  tap({512, 50 + 12 + 100});   // the highlights' first middle card
  // Declared outside the lambda so that the poll that succeeds leaves the page here for the rest
  // of the test.
  std::shared_ptr<MediaPageViewController> detail;
  ASSERT_TRUE(waitFor([&] {
    return (detail = std::dynamic_pointer_cast<MediaPageViewController>(navigation()->topViewController())) != nullptr;
  }, 5));
  ASSERT_TRUE(waitFor([&] { return detail->mediaEntity != nullptr; }));
  settle(0.3);
  ASSERT_TRUE(detail->navigationButton);
  EXPECT_EQ(detail->navigationButton->superview(), detail->view().get());
  // Later subviews lie in front of earlier ones, so being last keeps the button visible and able
  // to take touches.
  EXPECT_EQ(detail->view()->subviews().back(), detail->navigationButton) << "over the cards";
  EXPECT_EQ(detail->navigationButton->frame().maxX(), 1024);

  auto menu = openSearch();
  ASSERT_TRUE(menu) << "the menu opens from the detail page";
  EXPECT_EQ(menu->superview(), detail->view().get());
  picture("detail-page-search.png");
  field(*menu).insertText("江");
  field(*menu).insertText("\n");
  ASSERT_TRUE(results());
  ASSERT_TRUE(waitFor([&] { return navigation()->topViewController() == results(); }, 5));
  ASSERT_EQ(navigation()->viewControllers().size(), 3u);
  EXPECT_EQ(navigation()->viewControllers()[1], detail) << "the results lie over the detail page";
  ASSERT_TRUE(waitFor([&] { return cardsFilled(6); }));
}

// The history and download pages opened from the menu over the results go
// back to the results, not to the main screen.
TEST_F(SearchFlow, BackFromTheHistoryOrDownloadPageReturnsToTheResults) {
  auto menu = openSearch();
  ASSERT_TRUE(menu);
  field(*menu).insertText("江");
  field(*menu).insertText("\n");
  ASSERT_TRUE(waitFor([&] { return results() && navigation()->topViewController() == results() && cardsFilled(6); }));
  auto page = results();
  struct Entry { const char* name; double y; };
  // Each round must end with the results page on top again, because the next round opens the menu
  // from it. The y values pick the menu's rows.
  for (const Entry entry : {Entry{"history", 479}, Entry{"downloads", 430}}) {
    SCOPED_TRACE(entry.name);
    tap({1000, 20});   // the results page's menu button
    settle(0.5);
    ASSERT_TRUE(MenuManager::sharedInstance()->rightMenuView.lock());
    tap({875, entry.y});
    ASSERT_TRUE(waitFor([&] {
      auto top = navigation()->topViewController();
      return std::dynamic_pointer_cast<PlayHistoryViewController>(top) || std::dynamic_pointer_cast<DownloadViewController>(top);
    }, 5));
    settle(0.2);
    tap({28, 23});   // its back button
    // Main screen, results and the opened page make three controllers; fewer than three means the
    // opened page is gone, and the checks below tell whether the results were kept.
    ASSERT_TRUE(waitFor([&] { return navigation()->viewControllers().size() < 3; }, 5));
    EXPECT_EQ(navigation()->topViewController(), page);
    EXPECT_EQ(results(), page);
    EXPECT_TRUE(page->view()->window()) << "the results show again";
  }
}

// A search whose request fails keeps its title and shows why, and a tap on
// the failure view searches again.
TEST_F(SearchFlow, AFailedSearchShowsItsFailureViewAndATapSearchesAgain) {
  fixture().fault("/search/", "status500");
  SearchResultFactory::shareInstance().createSRView("江", "all");
  auto page = results();
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->failureView != nullptr; }));
  // Compared whole, unlike after the retry: no answer has given a count, so the title must end
  // after the closing quote.
  EXPECT_EQ(page->navigationBar->labelTitle->text(), "搜索“江”");
  EXPECT_EQ(page->failureView->superview(), page->view().get());
  EXPECT_EQ(page->srTableView->numberOfRowsInSection(0), 0);
  settle(0.5);
  picture("search-failed.png");

  // The fault has to go before the tap, since the tap sends the new request. The count taken next
  // lets the test demand exactly one more request, not merely a successful one.
  fixture().fault("/search/", "clear");
  const size_t asked = requestedKeys("/search/").size();
  tap({512, 400});
  EXPECT_FALSE(page->failureView) << "the tap takes the failure view away";
  ASSERT_TRUE(waitFor([&] { return page->resultData.count("1") == 1; }));
  EXPECT_EQ(requestedKeys("/search/").size(), asked + 1);
  EXPECT_EQ(page->navigationBar->labelTitle->text().rfind("搜索“江”共", 0), 0u);
  EXPECT_TRUE(waitFor([&] { return cardsFilled(6); }));
}

TEST_F(SearchFlow, ATipSearchesWithItsTypeAndAChannelRowLeavesTheResults) {
  auto menu = openSearch();
  ASSERT_TRUE(menu);
  field(*menu).insertText("叶知秋");
  auto& tips = *menu->searchMenuView->keyWordViewController;
  ASSERT_TRUE(waitFor([&] { return !tips.keyWordArray.empty(); }));
  // typeArray and keyWordArray run in parallel, so the index of the first "staff" type is also the
  // index of its keyword and of its table row.
  const auto staff = std::find(tips.typeArray.begin(), tips.typeArray.end(), "staff");
  ASSERT_NE(staff, tips.typeArray.end());
  const size_t row = static_cast<size_t>(staff - tips.typeArray.begin());
  const std::string key = tips.keyWordArray[row];
  // The list starts at y = 64 and its rows are 46 high, so 23 more reaches the middle of row 0.
  // Row 2 would be tapped at 64 + 23 + 92 = 179.
  tap({700, 64 + 23 + 46.0 * static_cast<double>(row)});
  ASSERT_TRUE(results());
  EXPECT_EQ(results()->searchKey, key);
  EXPECT_EQ(results()->keyType, "staff") << "a tip's search keeps to its kind";
  ASSERT_TRUE(waitFor([&] { return navigation()->topViewController() == results() && results()->resultData.count("1"); }));
  EXPECT_EQ(requestedKeys("/search/", "type").back(), "staff");

  tap({1000, 20});   // the results page's own menu button
  settle(0.5);
  ASSERT_TRUE(MenuManager::sharedInstance()->rightMenuView.lock());
  // Channel rows are 49 high, also from y = 64: the third begins at 162, and 24 more reaches its
  // middle at 186.
  tap({900, 64 + 2 * 49 + 24});   // the "tv" row
  EXPECT_TRUE(waitFor([&] { return navigation()->viewControllers().size() == 1; }, 5))
      << "the stack is popped before the channel shows";
  EXPECT_FALSE(results());
}

}  // namespace
