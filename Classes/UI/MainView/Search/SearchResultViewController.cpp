/*
 * Shows the answers to one search as a sideways table of pages. initWithSuperView builds the page
 * and brings it in by one of two ways, both ending in loadFirstPage; from there createData hands
 * each request to srDistribute, whose answer comes back through ReloadDataWithType and is stored
 * in resultData. The table takes its row count from the distributor's latest answer and its cards
 * from resultData, so a page without an entry gets placeholders. Scrolling and the page control
 * both ask for further pages, and pageControlUsed keeps them apart.
 */
#include "Classes/UI/MainView/Search/SearchResultViewController.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/Common/KesPrompt.h"
#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/Common/NavigationView.h"
#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/Menu/NavigationButton.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Model/SearchResultDistribute.h"
#include "Classes/UI/MainView/Model/SearchResultsEntity.h"
#include "Classes/UI/MainView/Search/SearchResultFactory.h"
#include "Classes/UI/MainView/Utility_SharedBehavior.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Utf8Text.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TableViewCell.h"

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr const char* kCellIdentifier = "ImageViewCell";
const kes::Color kPageGrey{0.8, 0.8, 0.8, 1.0};

// A count from the server; text that is no number, or a negative one, is 0.
int nonNegative(const std::string& text) {
  // strtol stops at the first character that can't belong to the number and saturates when it is
  // too large, so "12x" gives 12 and "-3" gives 0. The clamp comes before the cast, which
  // therefore can't change the value.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, 0, INT32_MAX));
}

std::shared_ptr<kes::ViewController> mainScreen() {
  return std::dynamic_pointer_cast<kes::ViewController>(MenuManager::sharedInstance()->mainViewController.lock());
}

}  // namespace

// ---- building ----

std::shared_ptr<SearchResultViewController> SearchResultViewController::initWithSuperView(
    const std::shared_ptr<kes::View>& superView, const std::string& searchKey, const std::string& keyType,
    bool ifExist) {
  // The shared pointer has to exist before buildPage runs, because weakSelf() rests on
  // shared_from_this(), which fails inside a constructor. The key and type are set first for the
  // requests that follow.
  auto page = std::make_shared<SearchResultViewController>();
  page->searchKey = searchKey;
  page->keyType = keyType;
  page->buildPage(superView, ifExist);
  return page;
}

std::weak_ptr<SearchResultViewController> SearchResultViewController::weakSelf() {
  return std::static_pointer_cast<SearchResultViewController>(shared_from_this());
}

void SearchResultViewController::buildPage(const std::shared_ptr<kes::View>& superView, bool ifExist) {
  view()->setFrame({1024, 0, 1024, 768});
  view()->setBackgroundColor(kPageGrey);
  isExist = ifExist;
  itemCanBeClicked = true;
  srDistribute = std::make_shared<SearchResultDistribute>();
  srDistribute->reloadDelegate = std::static_pointer_cast<UIReloadDataDelegate>(weakSelf().lock());
  createTableView();
  createNavigationBar();
  createNavigationButton();
  if (superView) superView->addSubview(view());
  if (ifExist) delayForRefrash();
  else doAnimation();
}

void SearchResultViewController::createTableView() {
  currentIndex = -1;
  const kes::Rect frame(0, 47, 1024, 677);
  srTableView = std::make_shared<kes::TableView>(frame);
  srTableView->setSeparatorStyle(kes::TableViewCellSeparatorStyle::None);
  // The table scrolls up and down by nature, so a quarter turn makes its pages run sideways. The
  // turn swaps its sides on screen, to 677 wide by 1024 high, and the second setFrame stretches it
  // back over the 1024 x 677 area; it has to come after the transform.
  srTableView->setTransform(kes::AffineTransform::makeRotation(-kQuarterTurn));
  srTableView->setFrame(frame);
  srTableView->setShowsVerticalScrollIndicator(false);
  srTableView->setShowsHorizontalScrollIndicator(false);
  srTableView->setPagingEnabled(true);
  srTableView->setBackgroundColor(kPageGrey);
  srTableView->setRowHeight(kPageLength);
  srTableView->setDataSource(std::static_pointer_cast<kes::TableViewDataSource>(weakSelf().lock()));
  srTableView->setDelegate(std::static_pointer_cast<kes::TableViewDelegate>(weakSelf().lock()));
  view()->addSubview(srTableView);
}

void SearchResultViewController::createNavigationBar() {
  // The page owns the bar and the bar holds this callback, so a strong pointer here would keep the
  // page alive for good.
  std::weak_ptr<SearchResultViewController> self = weakSelf();
  navigationBar = NavigationView::pageBar("", self, [self](kes::Control&) {
    if (auto page = self.lock()) page->backPressed();
  });
  view()->addSubview(navigationBar);
}

void SearchResultViewController::createNavigationButton() {
  auto button = NavigationButton::create();
  button->setSuperView(view());
  view()->addSubview(button);
}

bool SearchResultViewController::shouldAutorotateToInterfaceOrientation(kes::InterfaceOrientation orientation) const {
  return orientation == kes::InterfaceOrientation::LandscapeLeft ||
         orientation == kes::InterfaceOrientation::LandscapeRight;
}

// ---- coming in ----

// Replacing a results page already shown: no slide, straight onto the stack.
void SearchResultViewController::delayForRefrash() {
  view()->setFrame({0, 0, 1024, 768});
  if (auto main = mainScreen())
    if (kes::NavigationController* navigation = main->navigationController())
      navigation->pushViewController(shared_from_this(), false);
  loadFirstPage();
}

void SearchResultViewController::doAnimation() {
  std::weak_ptr<SearchResultViewController> self = weakSelf();
  // A page dropped during the wait is not kept alive by the timer and never slides in.
  kes::RunLoop::main().schedule(kSlideDelay, false, [self] {
    if (auto page = self.lock()) page->doComeInAnimation();
  });
}

void SearchResultViewController::doComeInAnimation() {
  view()->setFrame({1024, 0, 1024, 768});
  std::weak_ptr<SearchResultViewController> self = weakSelf();
  kes::View::animate(
      kSlideSeconds, [this] { view()->setFrame({0, 0, 1024, 768}); },
      [self](bool) {
        // The request starts only after the slide. The locked pointer also keeps the page alive
        // while observers of the notification run.
        auto page = self.lock();
        if (!page) return;
        kes::NotificationCenter::defaultCenter().post(SearchResultFactory::kPushNotification, page);
        page->loadFirstPage();
      });
}

void SearchResultViewController::loadFirstPage() {
  // The wait view comes down in ReloadDataWithType, so it is put up only on the branch that goes
  // on to a request.
  if (checkInternetAccess()) {
    createWaitView();
    createData(1);
    return;
  }
  KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
  Utility_SharedBehavior::createNoNetWorkView(*view());
}

// ---- requests and answers ----

bool SearchResultViewController::checkInternetAccess() { return CurrentNetType::netWorkAccessable(); }

void SearchResultViewController::createWaitView() { KesPrompt::sharedInstance().showPromptWithType(KesPromptType::Waiting); }

void SearchResultViewController::removeWaitView() { KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting); }

void SearchResultViewController::createData(int page) {
  if (!checkInternetAccess()) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
    return;
  }
  srDistribute->requestSearchResultWithKey(searchKey, page, kPageSize, keyType);
}

void SearchResultViewController::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  removeWaitView();
  if (!entity) return;
  if (entity->returnType == 1) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::ConnectionFailed);
    kes::Log::line("return failed!");
    if (resultData.empty()) showFailureView();   // later pages keep their placeholders
    return;
  }
  if (entity->returnType != 0) return;   // cancelled: a newer page was asked for
  auto results = srDistribute->searchResultEntity;
  // A count of "0" puts up the no-result view but does not return: the title still shows 0 and the
  // answer is still stored. Only a missing answer or a blank count stops below.
  if (results && results->num == "0") Utility_SharedBehavior::createNoResultView(*view());
  if (!results || results->num.empty()) {
    kes::Log::line("null data");
    return;
  }
  if (failureView) failureView->removeFromSuperview();
  failureView.reset();
  setNavigationTitle(*results);
  // Filed under the distributor's keyPgae, in the same "1", "2" form that the cells look up as row
  // + 1, and before reloadData makes them look.
  if (srDistribute->keyPgae) resultData[*srDistribute->keyPgae] = results;
  srTableView->reloadData();
}

// No more pages than the results fill, and never more than kMaxPages.
int SearchResultViewController::pageCount() const {
  auto results = srDistribute ? srDistribute->searchResultEntity : nullptr;
  if (!results) return 0;
  // Rounds up: 20 results give 20 / 6 = 3 full pages and one more for the remaining 2, so 4. If
  // the server says 9 pages the smaller 4 holds, and a count of 0 gives no pages.
  const int filled = nonNegative(results->num) / kPageSize + (nonNegative(results->num) % kPageSize ? 1 : 0);
  return std::min({nonNegative(results->pageNum), filled, kMaxPages});
}

// Nothing arrived: the search's own title stays, and the page says so with
// the no-network picture and the failure text; a tap on it asks again.
void SearchResultViewController::showFailureView() {
  navigationBar->setTitle("搜索“" + titleStr(searchKey) + "”", kes::Color::colorWithWhite(0.2, 1));
  if (failureView) return;
  failureView = std::make_shared<kes::Button>(kes::Rect(0, 47, 1024, 677));
  failureView->setBackgroundColor(kPageGrey);
  auto picture = std::make_shared<kes::ImageView>(kes::Rect(409, 223, 233, 145));
  picture->setImage(kes::Image::imageNamed("sr_no_net"));
  failureView->addSubview(picture);
  auto text = std::make_shared<kes::Label>(kes::Rect(312, 375, 400, 40));
  text->setBackgroundColor(kes::Color::clearColor());
  text->setFont(kes::Font::fontWithName("HelveticaNeue", 25));
  text->setTextColor({0.549, 0.549, 0.549, 1.0});
  text->setTextAlignment(kes::TextAlignment::Center);
  text->setText("无法获取数据，请稍后再试");
  failureView->addSubview(text);
  std::weak_ptr<SearchResultViewController> self = weakSelf();
  failureView->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto page = self.lock()) page->retrySearch();
  });
  // Directly above the table, and so still below the navigation bar and button, which were added
  // later; the back button stays in reach.
  view()->insertSubviewAboveSubview(failureView, srTableView.get());
}

void SearchResultViewController::retrySearch() {
  if (!checkInternetAccess()) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
    return;
  }
  if (failureView) failureView->removeFromSuperview();
  failureView.reset();
  createWaitView();
  createData(1);
}

int SearchResultViewController::lastPageItemCount() const {
  auto results = srDistribute ? srDistribute->searchResultEntity : nullptr;
  // 20 results leave 2 on the last page. 18 leave 0, which createSRViewBySRData reads as a full
  // page.
  return results ? nonNegative(results->num) % kPageSize : 0;
}

std::string SearchResultViewController::titleStr(const std::string& key) {
  // Counts code points, not bytes, so a Chinese key is cut between characters. A key of 30 passes
  // whole; one of 31 becomes its first 30 and "...".
  if (kes::Utf8Text::codePointCount(key) <= kTitleKeyLength) return key;
  return kes::Utf8Text::prefix(key, kTitleKeyLength) + "...";
}

std::string SearchResultViewController::navigationTitle(const std::string& key, const std::string& num) {
  return "搜索“" + titleStr(key) + "”共" + num + "条结果";
}

void SearchResultViewController::setNavigationTitle(const SearchResultsEntity& entity) {
  navigationBar->setTitle(navigationTitle(searchKey, entity.num), kes::Color::colorWithWhite(0.2, 1));
  // pageCount() reads the distributor's latest answer, the same one passed in here, so it already
  // counts these results. A search with no results gets no page control, and lock stays false for
  // a later answer.
  if (entity.num != "0" && !lock) initPageControl(pageCount());
}

// Made once: later answers do not change its page count.
void SearchResultViewController::initPageControl(int pages) {
  lock = true;
  pageControl = std::make_shared<KesSliderPageControl>(kes::Point(512, 745));
  pageControl->setNumberOfPages(pages);
  pageControl->setCurrentPage(1);
  std::weak_ptr<SearchResultViewController> self = weakSelf();
  pageControl->addTarget(self, kes::ControlEventValueChanged, [self](kes::Control&) {
    if (auto page = self.lock()) page->onPageControlChanged();
  });
  view()->addSubview(pageControl);
}

// ---- the table of pages ----

int SearchResultViewController::tableViewNumberOfRowsInSection(kes::TableView&, int) { return pageCount(); }

std::shared_ptr<kes::TableViewCell> SearchResultViewController::tableViewCellForRowAtIndexPath(
    kes::TableView& table, const kes::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) {
    cell = std::make_shared<kes::TableViewCell>(kes::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(kes::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kes::Color::clearColor());
  }
  createSRViewOrDefaultView(*cell, indexPath.row, indexPath.row + 1 == pageCount());
  return cell;
}

void SearchResultViewController::scrollViewDidScroll(kes::ScrollView& scrollView) {
  // While the page control moves the table, the scroll it causes must not write back into the
  // control.
  if (pageControlUsed || !pageControl) return;
  // Adding 500, just under half a page, switches the number near the midpoint: offset 523 gives
  // 1023 / 1024 = 0 and page 1, offset 524 gives 1 and page 2.
  pageControl->setCurrentPage(static_cast<int>((scrollView.contentOffset().y + 500) / kPageLength) + 1);
}

void SearchResultViewController::scrollViewDidEndDecelerating(kes::ScrollView& scrollView) {
  if (pageControlUsed) {
    pageControlUsed = false;
    return;
  }
  // At rest the offset is a multiple of 1024, so 2048 gives index 2, which is page 3.
  currentIndex = static_cast<int>(scrollView.contentOffset().y / kPageLength);
  if (pageControl) pageControl->setCurrentPage(currentIndex + 1);
  if (resultData.count(std::to_string(currentIndex + 1))) return;   // fetched already
  srDistribute->cancelSearchResultRequest();
  createData(currentIndex + 1);
}

void SearchResultViewController::onPageControlChanged() {
  if (!pageControl) return;
  const int page = pageControl->currentPage();
  // Raised for the whole jump, because scrolling without animation can call scrollViewDidScroll
  // before this method returns, and lowered at the end so that normal swipes count again.
  pageControlUsed = true;
  pageControl->setCurrentPage(page);
  if (page - 1 < pageCount())
    srTableView->scrollToRowAtIndexPath({0, page - 1}, kes::TableViewScrollPosition::Top, false);
  srDistribute->cancelSearchResultRequest();
  // Asked for even when resultData holds the page; a new answer then replaces the old entry.
  createData(page);
  pageControlUsed = false;
}

// ---- going back ----

void SearchResultViewController::backPressed() {
  const std::shared_ptr<kes::View>& pageView = view();
  auto main = mainScreen();
  // Puts the main screen under the page, so that it shows while the page slides off.
  if (kes::View* parent = pageView->superview(); parent && main) parent->insertSubviewBelowSubview(main->view(), pageView.get());
  pageView->setFrame({0, 0, 1024, 768});
  std::weak_ptr<SearchResultViewController> self = weakSelf();
  kes::View::animate(
      kSlideSeconds, [pageView] { pageView->setFrame({1024, 0, 1024, 768}); },
      [self](bool) {
        auto page = self.lock();
        if (!page) return;
        // The order matters: observers are told while the factory still holds the page, and the
        // locked pointer keeps it alive through its own release.
        kes::NotificationCenter::defaultCenter().post(SearchResultFactory::kPopNotification, page);
        page->releaseSRView();
      });
}

void SearchResultViewController::releaseSRView() { SearchResultFactory::shareInstance().releaseSRView(); }
