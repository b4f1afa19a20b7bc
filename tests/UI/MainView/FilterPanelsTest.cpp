// The menu bar and its three panels over a plain main view, on the virtual
// clock, with the fixture's filter menus handed to a fresh MenuManager and a
// main screen that writes down what the panels tell it: opening, switching
// and dismissing panels with the selection picture, the filter panel's two
// levels, reset and saved combinations, the sort panel with and without
// network, and what is left in the tree after a panel has slid out.
#include <gtest/gtest.h>

#include <fstream>

#include "Classes/Utility/KesServerSettings.h"
#include "Classes/UI/MainView/Filter/FilterDisToUIDelegateEntity.h"
#include "Classes/UI/MainView/Filter/KesFilterResponseDataEntity.h"
#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/Menu/MainViewMenuButtonView.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Panel/CommonButtonView.h"
#include "Classes/UI/MainView/Panel/CommonMenuButton.h"
#include "Classes/UI/MainView/Panel/CommonView.h"
#include "Classes/UI/MainView/Panel/CommonViewController.h"
#include "Classes/UI/MainView/Panel/FilterButtonView.h"
#include "Classes/UI/MainView/Panel/FilterFirstLevelView.h"
#include "Classes/UI/MainView/Panel/FilterMenuButton.h"
#include "Classes/UI/MainView/Panel/FilterMenuItemButton.h"
#include "Classes/UI/MainView/Panel/FilterSecondLevelButtonView.h"
#include "Classes/UI/MainView/Panel/FilterView.h"
#include "Classes/UI/MainView/Panel/FilterViewController.h"
#include "Classes/UI/MainView/Panel/KesFilterResetButton.h"
#include "Classes/UI/MainView/Panel/OrderButtonView.h"
#include "Classes/UI/MainView/Panel/OrderMenuButton.h"
#include "Classes/UI/MainView/Panel/OrderView.h"
#include "Classes/UI/MainView/Panel/OrderViewController.h"
#include "Classes/UI/Setting/countManager.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/WindowTest.h"

namespace {

// Exercises the menu bar and its panels by touch, with a main screen that only notes what it is
// told. Setup puts the menus into the shared MenuManager as if replies had come, selects the movie
// channel and builds the bar over a plain view. A tap then opens a panel or makes a choice, the
// manager's state changes and the main screen receives a complete filter dictionary. Time moves
// only when a test advances the clock, so states in the middle of a slide can be checked. Manager,
// network state and guide are shared by the process and have to be put back after use.
struct RecordingMainScreen : MainViewControllerBase {
  std::vector<kes::Json> filterDics;
  int titleRefreshes = 0;
  int titleResets = 0;
  std::shared_ptr<MainViewMenuButtonView> bar;
  void sendFilterDic(const kes::Json& filterDic) override { filterDics.push_back(filterDic); }
  void refreashFilterTitleMenu() override { ++titleRefreshes; }
  void resetMainViewTitle() override {
    ++titleResets;
    MenuManager::sharedInstance()->clearCurrentFilterMenuArray();
  }
  std::shared_ptr<MainViewMenuButtonView> getMainViewMenuButtonView() const override { return bar; }
};

// Gives one object with the channel keys as names and a filter-menu reply as each value.
kes::Json fixtureMenus() {
  std::ifstream in(std::string(KES_SOURCE_DIR) + "/tools/fixture-service/data/menus.json");
  return kes::Json::parse(in);
}

// Points in the main view.
constexpr kes::Point kCommonButton{35, 25}, kFilterButton{105, 25}, kOrderButton{180, 25};
// The same points serve type rows, value rows, saved combinations and sort orders, because each
// column starts right below the bar with rows 46 high. x = 136 is about the middle of the 273 wide
// panel.
kes::Point rowPoint(int index) { return {136, 46 + 23 + 46.0 * index}; }

class FilterPanels : public kes::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The network state outlives a test, so it is set here rather than assumed.
    kes::test::setNetworkReachable(true);
    // Nothing answers there: the menus come from the fixture's file only.
    KesServerSettings::shared().setAllBaseAddresses("http://127.0.0.1:1");
    // The address above has to change first, because a new manager asks for its menus by itself.
    MenuManager::resetSharedInstance();
    menus = MenuManager::sharedInstance();
    // Kept in a named variable because items() only refers to the JSON: looping over a temporary
    // could leave the loop reading a destroyed object.
    const kes::Json replies = fixtureMenus();
    for (const auto& [channel, reply] : replies.items()) {
      auto entity = std::make_shared<FilterDisToUIDelegateEntity>();
      // Type 12 marks the entity as a filter-menu reply, the same value a real request of that
      // type delivers.
      entity->dataType = 12;
      entity->channelKey = channel;
      entity->kesFilterResponseDataEntity = std::make_shared<KesFilterResponseDataEntity>();
      entity->kesFilterResponseDataEntity->loadFromDic(reply);
      menus->ReloadDataWithType(entity);
    }
    menus->currentChannelKey = "movie";
    // Takes up the defaults of the current channel, so the channel key and the menus have to be in
    // place before it.
    menus->resetCurrentData();
    // Set last, so nothing the manager did during the steps above can reach the record, and
    // filterDics starts empty.
    menus->mainViewController = main;
    bar = std::make_shared<MainViewMenuButtonView>();
    // Panels are added to this view next to the bar and not inside it, which is why the tests
    // count the main view's children.
    bar->setMainView(root->view());
    bar->createMenuButtons();
    screen().addSubview(bar);
    main->bar = bar;
  }
  void TearDown() override {
    bar.reset();
    // The main screen holds the bar as well, so both references have to go.
    main->bar.reset();
    MenuManager::resetSharedInstance();
    kes::test::setNetworkReachable(true);
    WindowTest::TearDown();
  }
  // Half a second outlasts both the 0.3 s slide of a panel and the 0.4 s slide of the selection
  // picture.
  void tapAndSettle(kes::Point p, double seconds = 0.5) {
    tap(p);
    kes::RunLoop::main().advance(seconds);
  }
  // The panels and dismiss buttons now in the main view.
  size_t panelsShown() {
    // Only direct children of class FilterBaseView count: one open panel gives 1 here, while the
    // number of all views rises by 3.
    size_t count = 0;
    for (const auto& view : screen().subviews())
      if (std::dynamic_pointer_cast<FilterBaseView>(view)) ++count;
    return count;
  }
  size_t viewsInMainView() { return screen().subviews().size(); }
  // Valid only after the filter panel has been opened once, since the controller does not exist
  // before.
  std::shared_ptr<FilterView> filterPanel() { return bar->filterViewController->filterView; }
  // Gives null for a type without a row, such as "order".
  std::shared_ptr<FilterMenuButton> typeRow(const std::string& typeKey) {
    for (const auto& row : filterPanel()->filterFirstLevelView->filterButtonView->filterMenuButtonArray)
      if (row->leftLabelTextKey == typeKey) return row;
    return nullptr;
  }
  // A row counts as hooked when its right picture is visible. All such rows are returned, so a
  // hook left on an old value shows up beside the new one.
  std::vector<std::string> hookedValues() {
    std::vector<std::string> keys;
    for (const auto& view : filterPanel()->filterSecondLevelButtonView->filterMenuItemButtonView->subviews()) {
      auto row = std::dynamic_pointer_cast<FilterMenuItemButton>(view);
      if (row && !row->rightImage->isHidden()) keys.push_back(row->leftLabelTextKey);
    }
    return keys;
  }

  // A home of its own keeps combinations saved by other tests out of the saved panel.
  kes::test::TemporaryHome home;
  std::shared_ptr<MenuManager> menus;
  std::shared_ptr<RecordingMainScreen> main = std::make_shared<RecordingMainScreen>();
  std::shared_ptr<MainViewMenuButtonView> bar;
};

TEST_F(FilterPanels, TheBarOpensAPanelAndSwitchingSlidesThePictureAndReplacesThePanel) {
  const size_t before = viewsInMainView();
  // No time passes after this tap, so the checks up to the next advance describe what happens at
  // once, before the slide.
  tap(kCommonButton);
  ASSERT_TRUE(bar->commonViewController);
  auto common = bar->commonViewController->commonView;
  EXPECT_EQ(common->superview(), &screen());
  EXPECT_FALSE(bar->selectedButtonView->isHidden());
  EXPECT_EQ(bar->selectedButtonView->frame(), MainViewMenuButtonView::getCommonButtonRect());
  EXPECT_TRUE(bar->buttonSideImageViewLeft->isHidden());
  EXPECT_TRUE(bar->buttonSideImageViewRight->isHidden());
  kes::RunLoop::main().advance(0.3);
  EXPECT_EQ(common->frame(), kes::Rect(0, 46, 273, 722));
  EXPECT_EQ(viewsInMainView(), before + 3) << "the panel and its two dismiss buttons";
  // 273 + 751 = 1024: the button covers the bar's row from the panel's right edge on. The three
  // bar buttons lie left of 273 and stay within reach, which makes switching panels possible.
  EXPECT_EQ(common->dismissTitleButton->frame(), kes::Rect(273, 0, 751, 46));
  // It spans the full width, panel included. Taps on the panel's rows still reach them, so the
  // panel has to lie above it.
  EXPECT_EQ(common->dismissBodyButton->frame(), kes::Rect(0, 46, 1024, 768));

  // A release on the open panel's own button changes nothing.
  tap(kCommonButton);
  EXPECT_EQ(bar->commonViewController->commonView, common);
  EXPECT_FALSE(bar->selectedButtonView->hasRunningAnimations());

  // To the sort panel: the picture slides over 0.4 s, the saved panel slides out.
  tap(kOrderButton);
  ASSERT_TRUE(bar->orderViewController);
  EXPECT_EQ(bar->selectedMenuButton, bar->orderButton.get());
  kes::RunLoop::main().advance(0.2);
  // presentationFrame gives the place where the picture is drawn right now; halfway through the
  // slide that is strictly between the first and the third button.
  const double x = bar->selectedButtonView->presentationFrame().x();
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 138);
  // Together 0.45 s, just past the 0.4 s of the slide.
  kes::RunLoop::main().advance(0.25);
  EXPECT_EQ(bar->selectedButtonView->presentationFrame(), MainViewMenuButtonView::getOrderButtonRect());
  EXPECT_FALSE(common->superview()) << "a slid-out panel leaves the main view";
  EXPECT_FALSE(common->dismissBodyButton->superview());
  EXPECT_FALSE(common->dismissTitleButton->superview());
  EXPECT_EQ(panelsShown(), 1u);
  // Again three more than at the start: the three views of the new panel have replaced those of
  // the old one and not joined them.
  EXPECT_EQ(viewsInMainView(), before + 3);
  EXPECT_TRUE(main->filterDics.empty()) << "switching panels chooses nothing";
}

TEST_F(FilterPanels, ATouchThatEndsOutsideOnlyMovesThePictureAndBringsItBack) {
  // No panel open: the picture shows at the button and hides again.
  int id = window->touchDown(kFilterButton);
  // With nothing selected before, the picture appears straight at the button. It slides only when
  // it comes from another one.
  EXPECT_FALSE(bar->selectedButtonView->isHidden());
  EXPECT_EQ(bar->selectedButtonView->frame(), MainViewMenuButtonView::getFilterButtonRect());
  window->touchUp(id, {600, 400});
  EXPECT_TRUE(bar->selectedButtonView->isHidden());
  EXPECT_FALSE(bar->buttonSideImageViewLeft->isHidden());
  // Touching down prepares nothing: the panel's controller is made only by a release on the
  // button.
  EXPECT_FALSE(bar->filterViewController);

  // The saved panel open: the picture goes to "排序" and back, the panel stays.
  tapAndSettle(kCommonButton);
  auto common = bar->commonViewController->commonView;
  id = window->touchDown(kOrderButton);
  // Long enough for the slide to end while the finger is still down, so the way back starts from
  // the sort button.
  kes::RunLoop::main().advance(0.45);
  EXPECT_EQ(bar->selectedButtonView->frame(), MainViewMenuButtonView::getOrderButtonRect());
  window->touchUp(id, {600, 400});
  kes::RunLoop::main().advance(0.45);
  EXPECT_EQ(bar->selectedButtonView->frame(), MainViewMenuButtonView::getCommonButtonRect());
  // The selection itself never changed; only the picture moved.
  EXPECT_EQ(bar->selectedMenuButton, bar->commonButton.get());
  EXPECT_FALSE(bar->orderViewController);
  EXPECT_EQ(common->frame(), FilterBaseView::getViewRightRect());
}

TEST_F(FilterPanels, ATapOutsideThePanelClosesItAndNothingOfItStaysInTheTree) {
  const size_t before = viewsInMainView();
  // The first point lies in the bar's row and hits the title button, the other two hit the body
  // button, one of them close to the bottom edge.
  for (kes::Point outside : {kes::Point{600, 20}, kes::Point{600, 400}, kes::Point{900, 760}}) {
    tapAndSettle(kOrderButton);
    // Holding the panel here keeps it alive once it has left the main view, so its final frame can
    // still be read.
    auto order = bar->orderViewController->orderView;
    ASSERT_EQ(order->superview(), &screen());
    tap(outside);
    EXPECT_FALSE(bar->selectedMenuButton) << outside;
    EXPECT_TRUE(bar->selectedButtonView->isHidden()) << "hidden at once";
    EXPECT_FALSE(bar->buttonSideImageViewLeft->isHidden());
    kes::RunLoop::main().advance(0.2);
    // 0.2 s into a slide of 0.3 s; the advance below takes it past the end.
    EXPECT_FALSE(order->dismissBodyButton->isHidden()) << "hidden only when the slide has ended";
    kes::RunLoop::main().advance(0.15);
    // The panel is parked at -292, which is its width of 273 and 19 more, so it ends fully outside
    // the left edge.
    EXPECT_EQ(order->frame(), kes::Rect(-292, 46, 273, 722));
    EXPECT_TRUE(order->dismissBodyButton->isHidden());
    EXPECT_FALSE(order->superview());
    EXPECT_EQ(viewsInMainView(), before) << outside;
  }
  EXPECT_TRUE(main->filterDics.empty());
}

TEST_F(FilterPanels, TheGuideOpensTheSavedPanelOnceAndADismissalTakesTheLockButtonsAway) {
  auto& guide = countManager::getInstance();
  guide.setSuperView(root->view());
  // The guide puts its lock buttons into the view given above, so that call has to come first.
  guide.showButtonLockScreen();
  ASSERT_TRUE(guide.buttonLockScreen && guide.buttonLockScreen->superview());
  bar->KesShowCommonView();
  auto controller = bar->commonViewController;
  ASSERT_TRUE(controller);
  EXPECT_EQ(bar->selectedMenuButton, bar->commonButton.get());
  // Lets the panel finish sliding in, so the second call meets an open panel and not a moving one.
  kes::RunLoop::main().advance(0.3);
  bar->KesShowCommonView();
  EXPECT_EQ(bar->commonViewController, controller) << "already open: nothing changes";

  // Called directly, so the result does not depend on which view would receive a touch under the
  // lock buttons.
  controller->commonView->dismissButtonPress();
  EXPECT_FALSE(guide.buttonLockScreen && guide.buttonLockScreen->superview());
  EXPECT_FALSE(guide.buttonLockScreenTitle && guide.buttonLockScreenTitle->superview());
  EXPECT_FALSE(bar->selectedMenuButton);
  // The guide lives on after this test and would otherwise keep referring to a view that is about
  // to go.
  guide.setSuperView(nullptr);
}

TEST_F(FilterPanels, TheFilterPanelShowsATypeRowPerFilterTypeButNoneForTheSortOrder) {
  tapAndSettle(kFilterButton);
  auto panel = filterPanel();
  auto& column = *panel->filterFirstLevelView->filterButtonView;
  // movie: region, cate, rdate, karma, order.
  ASSERT_EQ(column.filterMenuButtonArray.size(), 4u);
  // The height is counted from all five types, 5 * 46 = 230, so it is one row more than the four
  // rows shown.
  EXPECT_EQ(column.frame().height(), 5 * 46);
  const std::vector<std::string> types = {"region", "cate", "rdate", "karma"};
  for (size_t i = 0; i < types.size(); ++i) {
    const auto& row = column.filterMenuButtonArray[i];
    EXPECT_EQ(row->leftLabelTextKey, types[i]);
    EXPECT_EQ(row->frame(), kes::Rect(0, 46.0 * i, 273, 46));
    EXPECT_EQ(row->rightLabel->text(), "全部");
    EXPECT_EQ(row->rightLabel->textColor(), FilterMenuButton::getRightLabelColor()) << "a default shows grey";
    EXPECT_FALSE(row->rightImage->isHidden()) << "the arrow";
  }
  auto& reset = *panel->filterFirstLevelView->resetButton;
  // 668 + 54 = 722, the panel's full height: the button sits on its bottom edge.
  EXPECT_EQ(reset.frame(), kes::Rect(0, 668, 273, 54));
  EXPECT_EQ(reset.imageView->frame().origin, kes::Point(93, 19));
  EXPECT_EQ(reset.label->frame().origin, kes::Point(121, 18));
  EXPECT_EQ(reset.label->text(), "全部重置");
  // The value column waits just beyond the panel's right edge until a type is chosen.
  EXPECT_EQ(panel->filterSecondLevelButtonView->frame().x(), 273);
}

TEST_F(FilterPanels, AValueChoiceReloadsWithTheDefaultOrderAndShowsTheChoiceOnItsTypeRow) {
  // A sort order chosen earlier goes back to the default with a filter choice.
  menus->sendCurrentOrderKey("rt");
  tapAndSettle(kFilterButton);
  tapAndSettle(rowPoint(0));   // "region"
  auto panel = filterPanel();
  // The two columns move together by one panel width: the types go from 0 to -273 and the values
  // from 273 to 0.
  EXPECT_EQ(panel->filterFirstLevelView->frame().x(), -273);
  EXPECT_EQ(panel->filterSecondLevelButtonView->frame().x(), 0);
  EXPECT_EQ(hookedValues(), std::vector<std::string>{"all"});
  ASSERT_TRUE(panel->selectedSecondLevelButton.lock());

  tapAndSettle(rowPoint(1));   // "内地" (cn)
  // One reload for one choice, which also shows that sendCurrentOrderKey above only recorded the
  // order and sent nothing.
  ASSERT_EQ(main->filterDics.size(), 1u);
  EXPECT_EQ(main->filterDics[0]["region"], "cn");
  EXPECT_EQ(main->filterDics[0]["order"], "pl");
  // The dictionary names every type, also those left at their default, and not just the one that
  // changed.
  EXPECT_EQ(main->filterDics[0]["cate"], "all");
  EXPECT_EQ(main->titleRefreshes, 1);
  // Holds titles of non-default values only, so the three untouched types add nothing.
  EXPECT_EQ(menus->getCurrentFilterItemTitleArray(), std::vector<std::string>{"内地"});
  EXPECT_EQ(panel->filterFirstLevelView->frame().x(), 0) << "the levels slid back";
  EXPECT_EQ(panel->filterSecondLevelButtonView->frame().x(), 273);
  auto region = typeRow("region");
  EXPECT_EQ(region->rightLabel->text(), "内地");
  EXPECT_EQ(region->rightLabel->textColor(), FilterMenuButton::getRightLabelSelectedColor());
  EXPECT_EQ(panel->superview(), &screen()) << "the panel stays open";

  // The value already chosen: no request, no title change, the levels slide back.
  tapAndSettle(rowPoint(0));
  EXPECT_EQ(hookedValues(), std::vector<std::string>{"cn"});
  tapAndSettle(rowPoint(1));
  // Both counters stand where the first choice left them.
  EXPECT_EQ(main->filterDics.size(), 1u);
  EXPECT_EQ(main->titleRefreshes, 1);
  EXPECT_EQ(panel->filterFirstLevelView->frame().x(), 0);
}

TEST_F(FilterPanels, ResetReturnsEveryTypeToItsDefaultAndKeepsThePanelOpen) {
  tapAndSettle(kFilterButton);
  tapAndSettle(rowPoint(1));   // "cate"
  tapAndSettle(rowPoint(2));   // "喜剧" (comedy)
  // The value choice above has slid the types back, so rows mean types again.
  tapAndSettle(rowPoint(3));   // "rdate"
  tapAndSettle(rowPoint(1));   // "2012"
  ASSERT_EQ(main->filterDics.size(), 2u);
  // Changes the order without a reload, so the count can go from 2 to 3 only through the reset,
  // which also has to undo "ka".
  menus->sendCurrentOrderKey("ka");

  tapAndSettle({136, 46 + 668 + 27});   // "全部重置"
  EXPECT_EQ(main->titleResets, 1);
  ASSERT_EQ(main->filterDics.size(), 3u);
  const kes::Json want = {{"region", "all"}, {"cate", "all"}, {"rdate", "all"}, {"karma", "all"}, {"order", "pl"}};
  // Compared as a whole, so a missing type or an extra key fails as well.
  EXPECT_EQ(main->filterDics.back(), want);
  EXPECT_TRUE(menus->currentFilterMenuDictionary.empty());
  // The rows are read from the panel that stayed open, so their labels have to be renewed in
  // place.
  for (const auto& row : filterPanel()->filterFirstLevelView->filterButtonView->filterMenuButtonArray)
    EXPECT_EQ(row->rightLabel->text(), "全部") << row->leftLabelTextKey;
  EXPECT_EQ(filterPanel()->superview(), &screen());
  EXPECT_EQ(bar->selectedMenuButton, bar->filterButton.get());
}

TEST_F(FilterPanels, ClosingTheFilterPanelSavesTheCombinationOnTopOfTheSavedPanel) {
  // Closing with every choice at its default stores nothing.
  tapAndSettle(kFilterButton);
  tapAndSettle({600, 400});
  tapAndSettle(kCommonButton);
  // An all-default filter would restore nothing, so no row may appear for it.
  EXPECT_TRUE(bar->commonViewController->commonView->commonButtonView->commonMenuButtonArray.empty());
  tapAndSettle({600, 400});

  // Each call opens the panel afresh, picks the region type and then a value. Any other panel has
  // to be closed before it.
  auto chooseRegion = [&](int row) {
    tapAndSettle(kFilterButton);
    tapAndSettle(rowPoint(0));
    tapAndSettle(rowPoint(row));
  };
  chooseRegion(1);              // 内地
  tapAndSettle(kOrderButton);   // switching to the sort panel closes the filter panel too
  // Closes the sort panel, which was opened only to push the filter panel out, so the next call
  // starts with no panel open.
  tapAndSettle({600, 400});
  chooseRegion(3);   // 欧美
  tapAndSettle({600, 20});

  tapAndSettle(kCommonButton);
  // A copy of the list, so the rows can still be read after the panel has closed.
  auto rows = bar->commonViewController->commonView->commonButtonView->commonMenuButtonArray;
  ASSERT_EQ(rows.size(), 2u);
  // The newest combination comes first, although the other was saved earlier.
  EXPECT_EQ(rows[0]->leftLabel->text(), "欧美");
  EXPECT_EQ(rows[1]->leftLabel->text(), "内地");
  EXPECT_EQ(rows[1]->frame(), kes::Rect(0, 46, 273, 46));

  // Choosing the second applies it, closes the panel and moves it to the top.
  main->filterDics.clear();
  // Picks the lower of the two rows, since only that one can show a move to the top.
  tapAndSettle(rowPoint(1));
  EXPECT_FALSE(bar->selectedMenuButton);
  ASSERT_EQ(main->filterDics.size(), 1u);
  EXPECT_EQ(main->filterDics[0]["region"], "cn");
  tapAndSettle(kCommonButton);
  rows = bar->commonViewController->commonView->commonButtonView->commonMenuButtonArray;
  // Still two rows: using a saved combination moves it and adds no second copy.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->leftLabel->text(), "内地");
  EXPECT_EQ(rows[1]->leftLabel->text(), "欧美");
}

TEST_F(FilterPanels, ASortChoiceIsRecordedOnlyWithNetworkAndAlwaysReloads) {
  tapAndSettle(kOrderButton);
  // This pointer keeps the first panel readable after the choice has removed it from the main
  // view.
  auto order = bar->orderViewController->orderView;
  auto& rows = order->orderButtonView->orderMenuButtonArray;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0]->rightImage->isHidden()) << "the hook on the current order, pl";
  EXPECT_TRUE(rows[1]->rightImage->isHidden());
  EXPECT_EQ(order->selectedOrderButton.lock(), rows[0]);

  tapAndSettle(rowPoint(1));   // 最新上映 (rt)
  // Unlike a filter value, a sort choice closes its panel by itself.
  EXPECT_FALSE(order->superview());
  EXPECT_FALSE(bar->selectedMenuButton);
  ASSERT_EQ(main->filterDics.size(), 1u);
  EXPECT_EQ(main->filterDics[0]["order"], "rt");
  EXPECT_EQ(menus->getCurrentOrderKey(), "rt");

  kes::test::setNetworkReachable(false);
  tapAndSettle(kOrderButton);
  order = bar->orderViewController->orderView;
  // The array is read through the new panel, because rows still refers to the one opened first.
  // The hook has followed the recorded order "rt".
  EXPECT_EQ(order->selectedOrderButton.lock(), order->orderButtonView->orderMenuButtonArray[1]);
  tapAndSettle(rowPoint(2));   // 评分最高 (ka)
  EXPECT_EQ(menus->getCurrentOrderKey(), "rt") << "not recorded without network";
  // The main screen is told even without network, but with the old order, so what to do offline is
  // left to the main screen.
  ASSERT_EQ(main->filterDics.size(), 2u);
  EXPECT_EQ(main->filterDics[1]["order"], "rt");
  EXPECT_FALSE(order->superview());
}

TEST_F(FilterPanels, APendingSlideOutOfAReleasedPanelTouchesNothing) {
  // A weak pointer, so the test itself does not keep alive the panel whose release it checks.
  std::weak_ptr<CommonView> panel;
  {
    auto host = std::make_shared<kes::View>(kes::Rect(0, 0, 1024, 768));
    auto controller = std::make_shared<CommonViewController>();
    controller->init();
    controller->commonView->setSuperView(host);
    controller->showCommonView();
    kes::RunLoop::main().advance(0.3);
    // Starts the slide and leaves the block before any time passes, so the end of the slide is
    // still pending when the owners go.
    controller->hideCommonView();
    panel = controller->commonView;
  }
  // Holds only if the pending slide does not own the panel; a strong reference in its end handler
  // would keep it alive.
  EXPECT_TRUE(panel.expired()) << "controller and main view gone before the slide ended";
  kes::RunLoop::main().advance(0.5);   // the slide's end finds no panel
}

}  // namespace
