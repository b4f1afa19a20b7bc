/*
 * Runs the main screen: it owns the titles, menu bar, channel table, page control and navigation
 * button, and passes events between them. A chosen channel key is recorded in MenuManager first,
 * then after a short delay the table is told to load it; the table reports back through the notify
 * methods, which move the page control, change titles and start the first-use guides. Downloads
 * and history slide in as plain views and are then pushed on the navigation stack. MenuManager's
 * channel keys are shared state, so they must be set before the steps that read them.
 */
#include "Classes/UI/MainView/ViewController.h"

#include "Classes/Common/KesAlertView.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/Common/UIInfoConfig.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/Download/DownloadViewController.h"
#include "Classes/UI/MainView/Menu/MainViewMenuButtonView.h"
#include "Classes/UI/MainView/Menu/NavigationButton.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Model/SelectivePageEntity.h"
#include "Classes/UI/MainView/Search/SearchResultFactory.h"
#include "Classes/UI/MainView/Search/SearchResultViewController.h"
#include "Classes/UI/MainView/SelectivePageUIInfoConfig.h"
#include "Classes/UI/MainView/Title/KesFilterSelectiveTitleButton.h"
#include "Classes/UI/MainView/Title/KesFilterTitleButton.h"
#include "Classes/UI/MainView/UILandscapeTableView.h"
#include "Classes/UI/MediaPage/MediaBaseInfoView.h"
#include "Classes/UI/MediaPage/MediaPageViewController.h"
#include "Classes/UI/Player/PlayHistoryViewController.h"
#include "Classes/UI/Setting/SettingViewController.h"
#include "Classes/UI/Setting/countManager.h"
#include "Classes/UI/StatManager/KesUserAction.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"

namespace {
constexpr const char* kHighlightsTitle = "岚舟精选";
}  // namespace

// shared_from_this needs the screen to be owned by a shared_ptr already, so this and everything
// built on it cannot be used from a constructor.
std::weak_ptr<ViewController> ViewController::weakSelf() {
  return std::static_pointer_cast<ViewController>(shared_from_this());
}

// A delayed step holds the screen weakly.
void ViewController::after(double seconds, void (ViewController::*step)()) {
  std::weak_ptr<ViewController> self = weakSelf();
  // Nothing keeps a handle to the scheduled step, so it cannot be called off later. The guide
  // steps therefore test their conditions again when they run.
  kes::RunLoop::main().schedule(seconds, false, [self, step] {
    if (auto screen = self.lock()) (screen.get()->*step)();
  });
}

// ---- creation ----

void ViewController::init() {
  // viewDidLoad fills these same members, so they are cleared before the view is asked for;
  // clearing them afterwards would throw away what it built.
  listpageView.reset();
  titleView.reset();
  mainViewMenuButtonView.reset();
  kesFilterTitleButton.reset();
  kesFilterSelectiveButton.reset();
  pageControl.reset();
  navigationButton.reset();
  commonLockView.reset();
  isPressMark = false;
  view();
  view()->setBackgroundColor(SelectivePageUIInfoConfig::getBackgroundColor());
}

void ViewController::viewDidLoad() {
  kes::ViewController::viewDidLoad();
  view()->setFrame(UIInfoConfig::horizontalScreenRect());
  // The cast goes down to ViewController first and from there to the interface. The delegate casts
  // further down take the same two steps.
  MenuManager::sharedInstance()->mainViewController =
      std::static_pointer_cast<MainViewControllerBase>(std::static_pointer_cast<ViewController>(shared_from_this()));
  KesUserAction().bootStartUpdate();
  createTitleView();
  createFilterTitleButton();
  createSelectiveTitleButton();
  createMenuBar();
  // The table begins its first load inside this call, while pageControl and navigationButton are
  // still null. Notifications that arrive that early depend on the null tests in the notify
  // methods.
  createChannelTable();
  createPageControl();
  createNavigationButton();
  countMnger = &countManager::getInstance();
  countMnger->setSuperView(view());
  // Requested ahead of the delayed check below, which looks at the download list to choose what to
  // show when there is no network.
  DownloadManager::sharedInstance().loadAllTasks();
  after(kFirstStartCheckDelay, &ViewController::loadDownLoadView);
}

void ViewController::viewDidUnload() { pageControl.reset(); }

bool ViewController::shouldAutorotateToInterfaceOrientation(kes::InterfaceOrientation orientation) const {
  return orientation == kes::InterfaceOrientation::LandscapeLeft ||
         orientation == kes::InterfaceOrientation::LandscapeRight;
}

void ViewController::createTitleView() {
  titleView = std::make_shared<kes::ImageView>(SelectivePageUIInfoConfig::getTitleViewRect());
  titleView->setImage(kes::Image::imageNamed("nb_bg100").stretchableImageWithLeftCapWidth(1, 1));
  view()->addSubview(titleView);
}

void ViewController::createFilterTitleButton() {
  kesFilterTitleButton = std::make_shared<KesFilterTitleButton>();
  // The screen opens on the highlights, which use the other title button. setCurrentChannelKey
  // later swaps the two, so one is hidden whenever the other shows.
  kesFilterTitleButton->setHidden(true);
  kesFilterTitleButton->setChannelTitle(kHighlightsTitle);
  kesFilterTitleButton->createButton();
  centreFilterTitleButton();
  view()->addSubview(kesFilterTitleButton);
}

void ViewController::centreFilterTitleButton() {
  const kes::Rect frame = kesFilterTitleButton->frame();
  // The cast drops the fraction before the integer division, which keeps x on a whole point: a
  // width of 181.5 leaves 842.5, cut to 842, so x is 421. The width is read as it stands, so this
  // has to follow createButton.
  const int x = static_cast<int>(1024 - frame.width()) / 2;
  kesFilterTitleButton->setFrame({double(x), frame.y(), frame.width(), frame.height()});
}

void ViewController::createSelectiveTitleButton() {
  kesFilterSelectiveButton = std::make_shared<KesFilterSelectiveTitleButton>(SelectivePageUIInfoConfig::getTitleViewRect());
  kesFilterSelectiveButton->createChannel();
  kesFilterSelectiveButton->setBackgroundColor(kes::Color::clearColor());
  view()->addSubview(kesFilterSelectiveButton);
  changeMainViewTitleButton(kHighlightsTitle);
}

void ViewController::createMenuBar() {
  mainViewMenuButtonView = std::make_shared<MainViewMenuButtonView>();
  mainViewMenuButtonView->setMainView(view());
  mainViewMenuButtonView->createMenuButtons();
  view()->addSubview(mainViewMenuButtonView);
  // Stays hidden until a channel with a menu is chosen; isTheChannelHaveTheMenu then shows it.
  mainViewMenuButtonView->setHidden(true);
}

void ViewController::createChannelTable() {
  listpageView = UILandscapeTableView::initWithFrame(SelectivePageUIInfoConfig::getScrollViewRect(), 1);
  auto self = std::static_pointer_cast<ViewController>(shared_from_this());
  // Both delegates are attached, and listpageView is assigned, before navigationToSelective starts
  // the first load. In another order that load's notifications could miss this screen.
  listpageView->mainViewControllerDelegate = std::static_pointer_cast<UILandscapeTableViewDelegate>(self);
  listpageView->eventNotifyDelegate = std::static_pointer_cast<LandscapeTableViewDelegate>(self);
  view()->addSubview(listpageView);
  listpageView->navigationToSelective();
}

void ViewController::createPageControl() {
  const kes::Rect bounds = view()->bounds();
  pageControl = std::make_shared<KesSliderPageControl>(kes::Point(bounds.width() * 0.5, bounds.height() - 22));
  pageControl->setNumberOfPages(1);
  // The control counts pages from 1, while the table's setCurPage counts from 0; onPageChanged
  // does the conversion.
  pageControl->setCurrentPage(1);
  // The screen owns the control and the control keeps this handler, so a strong capture would be a
  // cycle that keeps both alive.
  std::weak_ptr<ViewController> self = weakSelf();
  pageControl->addTarget(self, kes::ControlEventValueChanged, [self](kes::Control&) {
    if (auto screen = self.lock()) screen->onPageChanged();
  });
  view()->addSubview(pageControl);
}

void ViewController::createNavigationButton() {
  navigationButton = NavigationButton::create();
  navigationButton->setSuperView(view());
  view()->addSubview(navigationButton);
}

// ---- first start ----

void ViewController::loadDownLoadView() {
  // Three cases: with a network the prompt gets true; offline with downloads present it gets true
  // as well, and an alert is shown; offline with none it gets false.
  if (CurrentNetType::netWorkAccessable()) {
    KesPrompt::sharedInstance().firstBootPrompt(true);
  } else if (!DownloadManager::sharedInstance().mediaDownloadUnitsList.empty()) {
    KesPrompt::sharedInstance().firstBootPrompt(true);
    if (auto alert = KesAlertView::initWithType(0, std::static_pointer_cast<kes::AlertViewDelegate>(
                                                       std::static_pointer_cast<ViewController>(shared_from_this()))))
      alert->show();
  } else {
    KesPrompt::sharedInstance().firstBootPrompt(false);
  }
}

void ViewController::alertViewDidDismissWithButtonIndex(kes::AlertView&, int buttonIndex) {
  // Button 1 leads to the download page; any other button just closes the alert.
  if (buttonIndex == 1) delayForMoveDownloadRight();
}

void ViewController::delayForMoveDownloadRight() { after(kChannelSwitchDelay, &ViewController::createDownloadView); }

void ViewController::delayForMoveHistoryLeft() { after(kChannelSwitchDelay, &ViewController::createHistoryView); }

// ---- channels ----

void ViewController::sendChannelKey(const std::string& key) {
  // Has to come first: the menu bar and lock steps below read currentChannelKey, which this call
  // sets.
  setCurrentChannelKey(key);
  isTheChannelHaveTheMenu();
  useCommonLockView();
  resetMainViewTitle();
  resetChannelMenuManager();
  kes::Log::line("default filter: " + getDefualtDic().dump());
  std::weak_ptr<ViewController> self = weakSelf();
  // The key is captured by value, so the delayed load uses the channel of this call even if
  // currentChannelKey has changed by then.
  kes::RunLoop::main().schedule(kChannelSwitchDelay, false, [self, key] {
    if (auto screen = self.lock()) screen->fromNavigationBarNotify(key);
  });
}

void ViewController::setCurrentChannelKey(const std::string& key) {
  const bool highlights = key == "selective";
  kesFilterTitleButton->setHidden(highlights);
  kesFilterSelectiveButton->setHidden(!highlights);
  if (highlights) changeMainViewTitleButton(kHighlightsTitle);
  auto menu = MenuManager::sharedInstance();
  // A one-shot record: the key is stored when the flag is up and the flag is lowered at once, so
  // later channel changes leave recordChannelKey alone until it is raised again.
  if (menu->ifNeedToUpdateRecordChannelKey) {
    menu->recordChannelKey = key;
    menu->ifNeedToUpdateRecordChannelKey = false;
  }
  menu->currentChannelKey = key;
}

void ViewController::isTheChannelHaveTheMenu() {
  if (!mainViewMenuButtonView) {
    KES_LOG_ERROR();
    return;
  }
  auto menu = MenuManager::sharedInstance();
  mainViewMenuButtonView->setHidden(!menu->isHaveTheMenuWithChannelKey(menu->currentChannelKey));
}

void ViewController::useCommonLockView() {
  auto menu = MenuManager::sharedInstance();
  // The lock is for channels with a menu whose guide is still due. It is a clear view over the
  // full 1024 by 768 screen, added last so that it lies above the other views, and it stays until
  // rmCommonLockView is called.
  if (!countMnger || !menu->isHaveTheMenuWithChannelKey(menu->currentChannelKey)) return;
  if (!countMnger->isShowCommonMenuGuide()) return;
  rmCommonLockView();   // one lock at a time, however often the channel changes
  commonLockView = std::make_shared<kes::View>(kes::Rect(0, 0, 1024, 768));
  commonLockView->setBackgroundColor(kes::Color::clearColor());
  view()->addSubview(commonLockView);
}

// Can be called with no lock in place, which the offline, no-menu and failed-load paths rely on.
void ViewController::rmCommonLockView() {
  if (commonLockView) commonLockView->removeFromSuperview();
  commonLockView.reset();
}

void ViewController::resetChannelMenuManager() {
  KES_LOG_TRACE();
  MenuManager::sharedInstance()->resetCurrentData();
}

void ViewController::fromNavigationBarNotify(const std::string& key) {
  if (!listpageView) return;
  // An open search results page is closed before the table switches. A key that matches no branch
  // still closes it but loads nothing.
  SearchResultFactory::doRealPopSRViewController();
  if (key == "selective") listpageView->navigationToSelective();
  else if (key == "movie") listpageView->navigationToMovies();
  else if (key == "tv") listpageView->navigationToSerial();
  else if (key == "variety") listpageView->navigationToVariety();
  else if (key == "cartoon") listpageView->navigationToCartoon();
  else if (key == "entertainments") listpageView->navigationToEntertainment();
  else if (key == "sport") listpageView->navigationToSport();
}

void ViewController::notifyChangeChannelCompleted(const std::string& channelKey) {
  if (listpageView) listpageView->tableView->setContentOffset({0, 0}, false);
  // currentChannelKey is the channel chosen, this one the channel whose load has finished. It is
  // set before the notification below because the highlights branch compares it with "selective".
  MenuManager::sharedInstance()->currentNavigationChannelKey = channelKey;
  notifyChannelCompleted(channelKey);
}

void ViewController::notifyChannelCompleted(const std::string& key) {
  if (key == "selective") selectivePageLoadCompletedNotify();
  else listPageLoadCompletedNotify();
}

void ViewController::selectivePageLoadCompletedNotify() {
  if (!CurrentNetType::netWorkAccessable()) {
    rmCommonLockView();
    return;
  }
  // Goes by the loaded channel, so a guide meant for the highlights does not start over another
  // channel.
  if (MenuManager::sharedInstance()->currentNavigationChannelKey != "selective" || !countMnger) return;
  if (countMnger->isShowNavigationLockScreenButton()) countMnger->showButtonLockScreen();
  after(kGuideStepDelay, &ViewController::kesShowNavigation);
}

void ViewController::kesShowNavigation() {
  // All conditions are tested here again, since the network or the guide's state may have changed
  // during the delay.
  if (countMnger && countMnger->isShowKesShowNavigation() && CurrentNetType::netWorkAccessable() && navigationButton)
    navigationButton->showNavigationMenu();
}

void ViewController::listPageLoadCompletedNotify() {
  if (!CurrentNetType::netWorkAccessable()) {   // no guide offline: nothing would lift the lock
    rmCommonLockView();
    return;
  }
  auto menu = MenuManager::sharedInstance();
  // With a menu, the lock screen button comes first and the menu guide follows after the delay.
  // Without one there is no guide to wait for, so the lock is removed at once.
  if (menu->isHaveTheMenuWithChannelKey(menu->currentChannelKey)) {
    if (countMnger && countMnger->isShowCommonMenuLockScreenButton()) countMnger->showButtonLockScreen();
    after(kGuideStepDelay, &ViewController::kesShowCommonMenu);
  } else {
    rmCommonLockView();
    menu->getMenuDictionary();
  }
}

void ViewController::kesShowCommonMenu() {
  if (countMnger && countMnger->isShowKesCommonMenu() && mainViewMenuButtonView)
    mainViewMenuButtonView->KesShowCommonView();
}

void ViewController::notifyWillToNavigationChannel() {
  kes::NavigationController* navigation = navigationController();
  if (!navigation) return;   // the first load runs before start-up pushes the screen
  std::vector<std::shared_ptr<kes::ViewController>> kept;
  // Drops the detail pages and keeps the order of the rest: main, detail, results becomes main,
  // results. The stack is replaced only when something was dropped, and the results page is left
  // to the call after it.
  for (const auto& controller : navigation->viewControllers())
    if (!std::dynamic_pointer_cast<MediaPageViewController>(controller)) kept.push_back(controller);
  if (kept.size() != navigation->viewControllers().size()) navigation->setViewControllers(kept);
  SearchResultFactory::doRealPopSRViewController();
}

void ViewController::notifyLoadDataCompleted() { kes::Log::line("notifyLoadDataCompleted!"); }

// ---- filters ----

void ViewController::sendFilterDic(const kes::Json& filterDic) {
  fromFilterNotify(filterDic, MenuManager::sharedInstance()->currentChannelKey);
}

void ViewController::fromFilterNotify(const kes::Json& dic, const std::string& Channel) {
  if (dic.is_null() || !listpageView) return;
  // Works on a copy, because the channel and paging fields are added and the caller's filter must
  // stay as it was.
  kes::Json request = dic;
  // The two groups carry the channel under different names next to "channel": "type" for these
  // four, "videotype" for entertainments and sport.
  if (Channel == "tv" || Channel == "movie" || Channel == "cartoon" || Channel == "variety") {
    request["channel"] = Channel;
    request["type"] = Channel;
  } else if (Channel == "entertainments" || Channel == "sport") {
    request["channel"] = Channel;
    request["videotype"] = Channel;
  }
  // A new filter starts again at page 1, replacing any page the filter already held. The size is
  // the number of cards a list page lays out.
  request["page"] = "1";
  request["pagesize"] = "15";
  listpageView->navigationToFilter(request);
}

void ViewController::refreashFilterTitleMenu() { setMainViewTitle(); }

void ViewController::resetMainViewTitle() {
  // Cleared first because setMainViewTitle reads the chosen filters back for the title.
  // refreashFilterTitleMenu skips this step and so keeps them.
  MenuManager::sharedInstance()->clearCurrentFilterMenuArray();
  setMainViewTitle();
}

kes::Json ViewController::getDefualtDic() const { return MenuManager::sharedInstance()->getDefaultDic(); }

// ---- titles ----

void ViewController::setMainViewTitle() {
  auto menu = MenuManager::sharedInstance();
  kesFilterTitleButton->setChannelTitle(menu->getCurrentChannelTitle().value_or(""));
  kesFilterTitleButton->setTitleArray(menu->getCurrentFilterItemTitleArray());
  kesFilterTitleButton->createButton();
  // The rebuilt button may have another width, so it is centred again after each new title.
  centreFilterTitleButton();
}

void ViewController::changeMainViewTitleButton(const std::string& text) {
  if (text.empty() || !kesFilterSelectiveButton) return;
  if (!kesFilterSelectiveButton->isCreate()) kesFilterSelectiveButton->createChannel();
  // The title is laid out again only when the letters could be made from the text; otherwise the
  // old layout stays.
  if (kesFilterSelectiveButton->makeLetterArrayFromSelectiveData(text))
    kesFilterSelectiveButton->layoutSelectiveChannelTitle();
}

void ViewController::changeSelectiveChannelTitle(int page) {
  if (!listpageView || !listpageView->isCurChannelIsSelectiveChannel()) return;
  const auto titles = listpageView->getSelectiveChannelTitleArray();
  // page counts from 1 and the titles from 0, so page 3 takes titles[2]. Page 0 and pages past the
  // last title are ignored.
  if (!titles || page < 1 || page > static_cast<int>(titles->size())) return;
  changeMainViewTitleButton((*titles)[page - 1]);
}

// ---- page control ----

void ViewController::onPageChanged() {
  // Raised before setCurPage, since the table may report the page change back during that call.
  // Moving the control to page 4 sends index 3 to the table and sets the title for page 4 here.
  pageControlMovedByUser = true;
  listpageView->setCurPage(pageControl->currentPage() - 1);
  changeSelectiveChannelTitle(pageControl->currentPage());
}

void ViewController::notifyChangePageControlCurIndex(int page) {
  // Swallows one report, the echo of the user's own move, for which control and title are already
  // right. Later reports, such as those from scrolling the table, update both.
  if (pageControlMovedByUser) {
    pageControlMovedByUser = false;
    return;
  }
  if (pageControl) pageControl->setCurrentPage(page);
  changeSelectiveChannelTitle(page);
}

void ViewController::notifyChangePageControlPageSum(int pages) {
  if (pageControl) pageControl->setNumberOfPages(pages);
}

void ViewController::notifytoShowPageControl(bool hide) {
  if (!pageControl) return;
  // true hides the control, despite the method's name. With false, a control of a single page is
  // left as it is, because there is nothing to page through.
  if (hide) pageControl->setHidden(true);
  else if (pageControl->numberOfPages() != 1) pageControl->setHidden(false);
}

void ViewController::notifyTimeOutNoCache(const std::string&) {
  if (pageControl) pageControl->setHidden(true);
}

// No page, so no guide either: the lock goes with the load.
void ViewController::notifyChannelLoadFailed(const std::string&) { rmCommonLockView(); }

// ---- slide-in pages ----

void ViewController::createDownloadView() {
  const kes::Rect bounds = view()->bounds();
  downloadViewController = DownloadViewController::initWithFrameAndDelegate(
      {0, 0, bounds.width(), bounds.height()}, DownloadManager::sharedInstance());
  downloadViewController->setDownManageViewDelegate(
      std::static_pointer_cast<DownloadManageViewDelegate>(std::static_pointer_cast<ViewController>(shared_from_this())));
  doSlipeInAnimation(downloadViewController);
}

void ViewController::createHistoryView() {
  auto history = std::make_shared<PlayHistoryViewController>();
  history->init();
  history->setDelegate(
      std::static_pointer_cast<PlayHistoryViewDelegate>(std::static_pointer_cast<ViewController>(shared_from_this())));
  doSlipeInAnimation(history);
}

void ViewController::doSlipeInAnimation(const std::shared_ptr<kes::ViewController>& page) {
  kes::Window* window = view()->window();
  const std::shared_ptr<kes::View> root =
      window && window->rootViewController() ? window->rootViewController()->view() : view();
  // The page starts just off the right edge and is animated to x = 0 over the root view, or over
  // this screen's own view when the window has no root controller.
  page->view()->setFrame({1024, 0, 1024, 768});
  root->addSubview(page->view());
  std::weak_ptr<ViewController> self = weakSelf();
  kes::View::animate(
      kSlideSeconds,
      [page] {
        page->view()->setFrame({0, 0, 1024, 768});
        KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::NoNetwork);
      },
      [self, page](bool) {
        auto screen = self.lock();
        if (!screen) return;
        page->view()->removeFromSuperview();
        if (kes::NavigationController* navigation = screen->navigationController())
          navigation->pushViewController(page, false);
      });
}

void ViewController::doSlipeOutAnimation(kes::ViewController& page) {
  kes::NavigationController* navigation = page.navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  // The entry just under the top of the stack, or null when there are fewer than two. The dynamic
  // casts below turn null into null, so that case falls back to this screen.
  std::shared_ptr<kes::ViewController> below = stack.size() >= 2 ? stack[stack.size() - 2] : nullptr;
  auto detail = std::dynamic_pointer_cast<MediaPageViewController>(below);
  if (detail && detail->baseInfoView && detail->baseInfoView->downloadBtn) detail->baseInfoView->downloadBtn->setEnabled(true);
  // A detail page or a results page below is where the user came from.
  const bool backToBelow = detail || std::dynamic_pointer_cast<SearchResultViewController>(below);
  // With main, detail, downloads the target is the detail page; with main, downloads it is this
  // screen and the pop goes to the root.
  std::shared_ptr<kes::ViewController> target = backToBelow ? below : shared_from_this();
  const std::shared_ptr<kes::View> pageView = page.view();
  // Places the target's view under the leaving page, so the slide uncovers it before the stack
  // itself has changed.
  if (kes::View* host = pageView->superview()) host->insertSubviewBelowSubview(target->view(), pageView.get());
  std::weak_ptr<kes::ViewController> keep = page.shared_from_this();
  std::weak_ptr<kes::ViewController> weakTarget = target;
  kes::View::animate(
      kSlideSeconds, [pageView] { pageView->setFrame({1024, 0, 1024, 768}); },
      [navigation, backToBelow, weakTarget, keep](bool) {
        // The page is held weakly, so if it has been released before the slide ends, nothing is
        // popped.
        if (!keep.lock()) return;
        auto below = weakTarget.lock();
        if (backToBelow && below) navigation->popToViewController(below.get(), false);
        else navigation->popToRootViewControllerAnimated(false);
      });
}

void ViewController::onBackwardFromDownloadButtonTaped(DownloadViewController& page) {
  // The slide-out starts before the member is reset. page may be the very object the member holds,
  // and by then the navigation stack keeps it until the pop.
  doSlipeOutAnimation(page);
  downloadViewController.reset();
}

void ViewController::onBackwardFromPlayHistoryButtonTaped(PlayHistoryViewController& page) { doSlipeOutAnimation(page); }

void ViewController::createSettingView() {
  kes::NavigationController* navigation = navigationController();
  auto top = navigation ? navigation->topViewController() : nullptr;
  // Settings is added as a subview of whichever page is on top rather than pushed, so it also
  // opens over a detail or results page. Without a navigation controller it goes on this screen's
  // view.
  const std::shared_ptr<kes::View> host = top ? top->view() : view();
  settingViewController.reset();
  settingViewController = std::make_shared<SettingViewController>();
  settingViewController->init();
  settingViewController->setSuperView(host);
  settingViewController->createDismissButton();
  host->addSubview(settingViewController->view());
}

// ---- queries ----

bool ViewController::isCurChannelIsSelectiveChannel() const {
  // Before the table exists the answer is false, and the query below returns null.
  return listpageView && listpageView->isCurChannelIsSelectiveChannel();
}

std::shared_ptr<SelectivePageEntity> ViewController::getCurrentSelectiveChannelData() const {
  return listpageView ? listpageView->getCurrentSelectiveChannelData() : nullptr;
}
