// The menu bar and its panels on the real main screen against the fixture
// service (real clock): the bar on a list channel, a region choice that
// reloads page 1 with the new "region" and the default "order", reset, the
// saved combination, a sort choice with the network off, and nothing of a
// panel left in the tree after it has slid out. Pictures of every panel are
// written to the build folder.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/MainView/Menu/MainViewMenuButtonView.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/PageView.h"
#include "Classes/UI/MainView/Panel/CommonButtonView.h"
#include "Classes/UI/MainView/Panel/CommonMenuButton.h"
#include "Classes/UI/MainView/Panel/CommonView.h"
#include "Classes/UI/MainView/Panel/CommonViewController.h"
#include "Classes/UI/MainView/Panel/FilterBaseView.h"
#include "Classes/UI/MainView/Title/KesFilterTitleButton.h"
#include "Classes/UI/MainView/UILandscapeTableView.h"
#include "Classes/UI/MainView/ViewController.h"
#include "Classes/UI/Setting/countManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Animator.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/MainScreenFixture.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"

namespace {

using kes::test::fixture;

// Drives the whole main screen by touch and judges it by the list requests the fixture service
// records, the titles, the cards and the view tree. A test first moves from the highlights to the
// movie channel, then taps at fixed points and lets each slide end before the next tap. Clearing
// the fixture's record just before a tap makes the next list request the one that tap caused. As
// the clock is real, replies are waited for by condition and not by a fixed time.
const std::string kPictures = std::string(KES_BINARY_DIR) + "/tests/UI/MainView/pictures";
constexpr kes::Point kCommonButton{35, 25}, kFilterButton{105, 25}, kOrderButton{180, 25};
// Rows are 46 high and start below the 46 high bar, so the middle of row 0 is at y = 69 and of row
// 1 at 115.
kes::Point rowPoint(int index) { return {136, 46 + 23 + 46.0 * index}; }

class FilterPanelsOnTheMainScreen : public kes::test::MainScreenFixture {
 protected:
  FilterPanelsOnTheMainScreen() : MainScreenFixture(kPictures) {}

  void SetUp() override {
    MainScreenFixture::SetUp();
    openMainScreen();
  }
  void TearDown() override {
    closeMainScreen();
    // The menu manager is shared by the whole process. It goes after the screen that uses it, so
    // the next test starts without this test's choices.
    MenuManager::resetSharedInstance();
    kes::RunLoop::main().reset();
  }

  // Moves on only when the highlights have loaded and the movie menu has arrived, because the
  // filter panel takes its types from that menu. It returns void because the ASSERT macros require
  // it.
  void openMovies() {
    auto menus = MenuManager::sharedInstance();
    ASSERT_TRUE(waitForChannel("selective"));
    ASSERT_TRUE(waitFor([&] { return menus->isHaveTheMenuWithChannelKey("movie"); }));
    screen->sendChannelKey("movie");
    ASSERT_TRUE(waitForChannel("movie"));
    ASSERT_TRUE(waitFor([&] { return !pageCards().empty(); }));
  }
  std::vector<std::shared_ptr<kes::View>> pageCards() {
    auto cells = table().tableView->visibleCells();
    // Anything but a single visible cell with content counts as no cards, so a non-empty result
    // means that one page is at rest and filled.
    if (cells.size() != 1 || cells[0]->contentView().subviews().empty()) return {};
    auto page = std::dynamic_pointer_cast<PageView>(cells[0]->contentView().subviews()[0]);
    // The copied pointers keep the cards alive, so comparing two results later tells whether they
    // are the very same cards.
    return page ? page->items : std::vector<std::shared_ptr<kes::View>>{};
  }
  void tapAndSettle(kes::Point p, double seconds = 0.5) {
    tap(p);
    settle(seconds);
  }
  static std::vector<kes::Json> listRequests() { return requestsTo("/list/"); }
  // Panels and dismiss buttons anywhere under the main view.
  size_t panelViewsInTree() {
    size_t count = 0;
    // Declared as std::function because the lambda calls itself. It walks every level, so a panel
    // left under some other view is found too.
    std::function<void(const kes::View&)> walk = [&](const kes::View& view) {
      for (const auto& child : view.subviews()) {
        if (std::dynamic_pointer_cast<FilterBaseView>(child)) ++count;
        walk(*child);
      }
    };
    walk(*screen->view());
    return count;
  }
};

TEST_F(FilterPanelsOnTheMainScreen, ARegionChoiceReloadsPageOneAndResetRestoresTheDefaults) {
  EXPECT_TRUE(screen->mainViewMenuButtonView->isHidden()) << "not on the highlights page";
  openMovies();
  EXPECT_FALSE(screen->mainViewMenuButtonView->isHidden());
  // Counted after the channel switch and before a panel opens, as the mark to return to at the
  // end.
  const size_t before = screen->view()->subviews().size();

  tapAndSettle(kFilterButton);
  picture("filter-types.png");
  tapAndSettle(rowPoint(0));   // "地区"
  picture("filter-values.png");
  // Without this, front() below could be the request that first loaded the channel.
  fixture().reset();
  tapAndSettle(rowPoint(1));   // "内地"
  ASSERT_TRUE(waitFor([&] { return !listRequests().empty(); }));
  auto request = listRequests().front();
  EXPECT_EQ(queryValue(request, "region"), "cn");
  EXPECT_EQ(queryValue(request, "order"), "pl");
  EXPECT_EQ(queryValue(request, "page"), "1");
  EXPECT_EQ(queryValue(request, "type"), "movie");
  // Only choices that differ from the default appear in the title, so the "all" values are
  // missing.
  EXPECT_EQ(screen->kesFilterTitleButton->titleArray, std::vector<std::string>{"内地"});
  ASSERT_TRUE(waitFor([&] { return table().QA[2] == "init" && !pageCards().empty(); }));
  picture("filter-chosen.png");

  fixture().reset();
  // The reset button starts 668 below the panel's top and is 54 high: 46 + 668 + 27 = 741 is its
  // middle.
  tapAndSettle({136, 46 + 668 + 27});   // "全部重置"
  ASSERT_TRUE(waitFor([&] { return !listRequests().empty(); }));
  request = listRequests().front();
  EXPECT_EQ(queryValue(request, "region"), "all");
  EXPECT_EQ(queryValue(request, "order"), "pl");
  EXPECT_EQ(queryValue(request, "page"), "1");
  EXPECT_TRUE(screen->kesFilterTitleButton->titleArray.empty());

  // x = 600 lies well to the right of the panel, so this tap dismisses it.
  tapAndSettle({600, 400});
  EXPECT_EQ(panelViewsInTree(), 0u);
  EXPECT_EQ(screen->view()->subviews().size(), before);
}

TEST_F(FilterPanelsOnTheMainScreen, TheClosedCombinationHeadsTheSavedPanelAndASortChoiceOfflineKeepsTheOrder) {
  openMovies();
  tapAndSettle(kFilterButton);
  tapAndSettle(rowPoint(1));   // "类型"
  tapAndSettle(rowPoint(2));   // "喜剧"
  // After a choice the panel slides back to its types, so row 0 means a type again and not a
  // value.
  tapAndSettle(rowPoint(0));   // "地区"
  tapAndSettle(rowPoint(2));   // "港台"
  tapAndSettle({600, 20});     // closes: the combination is saved
  EXPECT_EQ(panelViewsInTree(), 0u);

  tapAndSettle(kCommonButton);
  auto common = screen->mainViewMenuButtonView->commonViewController->commonView;
  const auto& rows = common->commonButtonView->commonMenuButtonArray;
  ASSERT_FALSE(rows.empty());
  // The parts follow the order of the filter types and not the order of the taps: the category was
  // chosen first, yet the region leads.
  EXPECT_EQ(rows[0]->leftLabel->text(), "港台/喜剧");
  picture("saved.png");
  tapAndSettle({600, 400});

  ASSERT_TRUE(waitFor([&] { return table().QA[2] == "init" && !pageCards().empty(); }));
  tapAndSettle(kOrderButton);
  picture("order.png");
  kes::test::setNetworkReachable(false);
  fixture().reset();
  // Taken while the page is complete, so the comparison below can show that no card was rebuilt.
  const auto cards = pageCards();
  tapAndSettle(rowPoint(1));   // "最新上映"
  EXPECT_EQ(MenuManager::sharedInstance()->getCurrentOrderKey(), "pl");
  EXPECT_TRUE(promptShownOrWaiting(2)) << "the no-network prompt";
  // Leaves time for a late request to reach the fixture before the list is checked to be empty.
  kes::RunLoop::main().runFor(0.3);
  EXPECT_TRUE(listRequests().empty());
  EXPECT_EQ(pageCards(), cards) << "the page shown stays";
  EXPECT_EQ(panelViewsInTree(), 0u);
  picture("order-offline.png");
}

}  // namespace
