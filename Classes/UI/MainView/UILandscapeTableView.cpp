/*
 * Takes a channel key through a load and turns the replies into rows of pages. A navigation call
 * writes the key and the step into QA, cancels and clears what the previous channel left, and asks
 * one distributor for data. The reply arrives in ReloadDataWithType, which updates QA and rowNum
 * and reloads the inner table, whose callbacks then build the cells. Those callbacks read QA, so
 * it has to be written before any reload. paramDic keeps the current list request, so that paging
 * only has to change its page entry.
 */
#include "Classes/UI/MainView/UILandscapeTableView.h"

#include <algorithm>
#include <cmath>

#include "Classes/Common/KesPrompt.h"
#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/UI/MainView/Cards/BigItemView.h"
#include "Classes/UI/MainView/Cards/EntertainmentTypeView.h"
#include "Classes/UI/MainView/Cards/MiddleItemView.h"
#include "Classes/UI/MainView/Cards/SmallItemView.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Model/ListPageSportTypeDistribute.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeDistribute.h"
#include "Classes/UI/MainView/Model/ResourceOpenRecorder.h"
#include "Classes/UI/MainView/Model/SelectiveChannelUnReadNotifyController.h"
#include "Classes/UI/MainView/Model/SelectivePageDistribute.h"
#include "Classes/UI/MainView/PageView.h"
#include "Classes/UI/MainView/SelectivePageUIInfoConfig.h"
#include "Classes/UI/MainView/Utility_SharedBehavior.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Classes/Utility/StartupTrace.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace {
constexpr double kQuarterTurn = 1.5707964;
constexpr const char* kLoad = "load";
constexpr const char* kInit = "init";
constexpr const char* kCellIdentifier = "channelCell";
// A tap waits in two stages, first this delay and then the one for its kind: 0.1 + 0.1 = 0.2 for a
// media card, 0.1 + 1.0 = 1.1 for a live one.
constexpr double kItemPressDelay = 0.1;
constexpr double kMediaPressDelay = 0.1;
constexpr double kLivePressDelay = 1.0;

void showPrompt(KesPromptType type) { KesPrompt::sharedInstance().showPromptWithType(type); }
}  // namespace

// ---- creation ----

UILandscapeTableView::UILandscapeTableView(const kes::Rect& frame) : kes::View(frame) {}

UILandscapeTableView::~UILandscapeTableView() { cancelEveryRequest(); }

// The wiring is done here and not in the constructor because the inner table and the distributors
// are given a shared_ptr to this view, which exists only once construction is over. A view made by
// the constructor alone has no inner table and no distributors.
std::shared_ptr<UILandscapeTableView> UILandscapeTableView::initWithFrame(const kes::Rect& frame, int) {
  auto table = std::make_shared<UILandscapeTableView>(frame);
  const kes::Rect inner(0, 0, frame.width(), frame.height());
  table->tableView = std::make_shared<kes::TableView>(inner);
  table->tableView->setDelegate(table);
  table->tableView->setDataSource(table);
  table->tableView->setBackgroundColor(SelectivePageUIInfoConfig::getBackgroundColor());
  table->tableView->setTransform(kes::AffineTransform::makeRotation(-kQuarterTurn));
  // The frame is set again after the rotation: a 1024 x 675 table turned about its centre would
  // cover 675 x 1024, and this stretches it back over the whole view.
  table->tableView->setFrame(inner);
  table->tableView->setShowsVerticalScrollIndicator(false);
  table->tableView->setShowsHorizontalScrollIndicator(false);
  table->tableView->setPagingEnabled(true);
  table->tableView->setSeparatorStyle(kes::TableViewCellSeparatorStyle::None);
  table->addSubview(table->tableView);
  // A placeholder: while the step is "load" the table has one row whatever this says, and the
  // first reply replaces it before the row count reads it.
  table->rowNum = 5;
  table->selectivePageDistribut = std::make_shared<SelectivePageDistribute>();
  table->listPageSportTypeDistribute = std::make_shared<ListPageSportTypeDistribute>();
  table->listPageTVTypeDistribute = std::make_shared<ListPageTVTypeDistribute>();
  // This is the way back for replies: the distributors report to ReloadDataWithType through it.
  table->selectivePageDistribut->reloadDelegate = table;
  table->listPageSportTypeDistribute->reloadDelegate = table;
  table->listPageTVTypeDistribute->reloadDelegate = table;
  table->paramDic = kes::Json::object();
  table->initQA();
  return table;
}

void UILandscapeTableView::initQA() {
  QA[0] = "";
  QA[1] = "";
  // Starting at "load" gives the table a single row until a first reply has sized it.
  QA[2] = kLoad;
}

// Works only while a shared_ptr owns the table, so it must not be called from the constructor or
// the destructor.
std::weak_ptr<UILandscapeTableView> UILandscapeTableView::weakSelf() {
  return std::static_pointer_cast<UILandscapeTableView>(shared_from_this());
}

// ---- kinds ----

bool UILandscapeTableView::isSelectiveChannle(const std::string& key) { return key == "selective"; }

// The kind of a key picks the distributor and also the request field that carries the key: "type"
// for these channels, "videotype" for the sport-type ones. A new channel key has to be added to
// one of the kinds, or no distributor is asked for it.
bool UILandscapeTableView::isTVTypeChannel(const std::string& key) {
  return key == "tv" || key == "movie" || key == "variety" || key == "cartoon";
}

bool UILandscapeTableView::isSportTypeChannle(const std::string& key) {
  return key == "entertainments" || key == "sport";
}

// ---- navigation ----

void UILandscapeTableView::navigationToSelective() { loadChannel("selective"); }
void UILandscapeTableView::navigationToMovies() { loadChannel("movie"); }
void UILandscapeTableView::navigationToSerial() { loadChannel("tv"); }
void UILandscapeTableView::navigationToVariety() { loadChannel("variety"); }
void UILandscapeTableView::navigationToCartoon() { loadChannel("cartoon"); }
void UILandscapeTableView::navigationToEntertainment() { loadChannel("entertainments"); }
void UILandscapeTableView::navigationToSport() { loadChannel("sport"); }

void UILandscapeTableView::loadChannel(const std::string& key) {
  if (isSelectiveChannle(key)) SelectiveChannelUnReadNotifyController::sharedInstance().setUnReadNum(0);
  // Both entries are set before beforeNavigation, whose reload already draws the blank page of the
  // new channel from them.
  QA[1] = key;
  QA[2] = kLoad;
  beforeNavigation(key);
  if (isTVTypeChannel(key) || isSportTypeChannle(key)) {
    paramDic = MenuManager::sharedInstance()->getDefaultDic();
    // The string keys written below need a JSON object, so a default of any other type is replaced
    // by an empty one.
    if (!paramDic.is_object()) paramDic = kes::Json::object();
    // Requests count pages from 1 while table rows count from 0, so row 0 shows page "1".
    paramDic["page"] = "1";
    paramDic["pagesize"] = "15";
    paramDic[isTVTypeChannel(key) ? "type" : "videotype"] = key;
  }
  navigationTo();
}

// The warning does not stop the load; navigationTo decides later whether there is anything to
// show. The old state is cleared before the reload, so the blank page is not mistaken for an empty
// result.
void UILandscapeTableView::beforeNavigation(const std::string& key) {
  Utility_SharedBehavior::checkNetworkShowNoNetWorkWarning();
  commonBeforeCoperation(key);
  makeUIStateForFirstTimeEnter();
}

void UILandscapeTableView::commonBeforeCoperation(const std::string& key) {
  ResourceOpenRecorder::sharedInstance().makeNavigationTime(key);
  cleaerState();
  if (auto events = eventNotifyDelegate.lock()) events->notifyWillToNavigationChannel();
}

void UILandscapeTableView::cleaerState() {
  // Requests are cancelled before the pages are dropped, so that a reply for the old channel is
  // not left to fill them again.
  cancelEveryRequest();
  isNoResult = 0;   // the last list's emptiness is not the next one's
  listPageTVTypeDistribute->clearAllPageData();
  listPageSportTypeDistribute->clearAllPageData();
}

void UILandscapeTableView::makeUIStateForFirstTimeEnter() {
  tableView->reloadData();
  // markIndex is the row that a retry from the cache asks for, and a new channel starts at its
  // first page.
  markIndex = 0;
}

void UILandscapeTableView::cancelEveryRequest() {
  // The null tests matter because the destructor comes through here too, even for a view that was
  // never given its distributors.
  if (selectivePageDistribut) selectivePageDistribut->cancelAllRequest();
  if (listPageSportTypeDistribute) listPageSportTypeDistribute->cancelAllRequest();
  if (listPageTVTypeDistribute) listPageTVTypeDistribute->cancelAllRequest();
}

void UILandscapeTableView::navigationTo() {
  const std::string& key = QA[1];
  const bool online = CurrentNetType::netWorkAccessable();
  bool cached = true;
  if (isSelectiveChannle(key)) cached = selectivePageDistribut->hasCache();
  else if (isTVTypeChannel(key)) cached = listPageTVTypeDistribute->hasCaheReqType(0, paramDic);
  else if (isSportTypeChannle(key)) cached = listPageSportTypeDistribute->hasCaheReqType(0, paramDic);
  // One source is enough: offline with a cached reply, or online without one, the distributor is
  // still asked. Only when both are missing does the load end here, with the no-network view in
  // place.
  if (!cached && !online) {
    showNoNetNoCacheImage();
    if (auto events = eventNotifyDelegate.lock()) {
      events->notifytoShowPageControl(true);
      events->notifyChannelLoadFailed(key);
    }
    return;
  }
  removeNoNetNoCacheImage();
  if (isSelectiveChannle(key)) selectivePageDistribut->loadSelectivePageData(0);
  else if (isTVTypeChannel(key)) listPageTVTypeDistribute->getListPageTVTypeDataByReqType(0, paramDic);
  else if (isSportTypeChannle(key)) listPageSportTypeDistribute->getListPageSportTypeDataByReqType(0, paramDic);
  createWaitView();
  if (auto events = eventNotifyDelegate.lock()) events->notifytoShowPageControl(false);
}

void UILandscapeTableView::navigationToFilter(const kes::Json& dic) {
  if (!CurrentNetType::netWorkAccessable()) {
    showPrompt(KesPromptType::NoNetwork);
    return;
  }
  const std::string channel = kes::JsonValue::text(dic, "channel");
  if (!dic.is_object() || !dic.contains("channel")) return;
  // Starts from an empty object, so that no field of an earlier filter or channel stays in the
  // request. The fields of dic, the channel name included, are then copied in as they are.
  paramDic = kes::Json::object();
  QA[1] = channel;
  QA[2] = kLoad;
  commonBeforeCoperation(channel);
  for (const auto& [key, value] : dic.items()) paramDic[key] = value;
  navigationTo();
}

void UILandscapeTableView::navigationToSearch(const kes::Json&) {
  paramDic = {{"cate", "all"}, {"date", "all"}, {"pl", "all"}, {"page", "1"}, {"pagesize", "15"}, {"videotype", "sport"}};
}

void UILandscapeTableView::setCurPage(int page) {
  // The limit is the number of rows the table has now: with 3 rows, pages 0 to 2 are accepted and
  // 3 is ignored.
  if (page < 0 || page >= tableView->numberOfRowsInSection(0)) return;
  if (!CurrentNetType::netWorkAccessable()) showPrompt(KesPromptType::NoNetwork);
  tableView->scrollToRowAtIndexPath({0, page}, kes::TableViewScrollPosition::Top, false);
  // A jump without animation does not end in a deceleration callback, so the page's data is asked
  // for here.
  DistributeLoadData(page, 0);
}

// ---- queries ----

std::string UILandscapeTableView::getCurChannel() const {
  // Gives the channel on screen, which during a load is still the previous one; QA[1] has the one
  // being loaded. find is used because operator[] would insert a missing entry and cannot be
  // called on a const map.
  auto it = QA.find(0);
  return it == QA.end() ? std::string() : it->second;
}

bool UILandscapeTableView::isCurChannelIsSelectiveChannel() const { return isSelectiveChannle(getCurChannel()); }

std::optional<std::vector<std::string>> UILandscapeTableView::getSelectiveChannelTitleArray() const {
  if (!selectivePageDistribut) return std::nullopt;
  return selectivePageDistribut->getTitleList();
}

std::shared_ptr<SelectivePageEntity> UILandscapeTableView::getCurrentSelectiveChannelData() const {
  return selectivePageDistribut ? selectivePageDistribut->getCurrentSelectiveChannelData() : nullptr;
}

// ---- waiting and empty states ----

void UILandscapeTableView::createWaitView() { KesPrompt::sharedInstance().showPromptWithType(KesPromptType::Waiting); }

void UILandscapeTableView::removeWaitView() { KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting); }

void UILandscapeTableView::showNoNetNoCacheImage() {
  // One view is enough however many loads fail in a row; it stays until navigationTo finds a
  // network or a cached reply.
  if (noNetNoCacheView) return;
  noNetNoCacheView = std::make_shared<kes::View>(SelectivePageUIInfoConfig::getScrollViewtBound());
  noNetNoCacheView->setBackgroundColor(SelectivePageUIInfoConfig::getBackgroundColor());
  Utility_SharedBehavior::createNoNetWorkView(*noNetNoCacheView);
  insertSubviewAboveSubview(noNetNoCacheView, tableView.get());
}

void UILandscapeTableView::removeNoNetNoCacheImage() {
  if (!noNetNoCacheView) return;
  noNetNoCacheView->removeFromSuperview();
  noNetNoCacheView.reset();
}

// Moves and turns an upright page so that it fills its turned row. For a 1024 x 675 page and a
// page height of 675, both shifts are 174.5; together with the quarter turn they bring the page
// centre from (512, 337.5) to (337.5, 512), the middle of a row 675 wide and 1024 long. The shifts
// come before the turn, so changing the order would move the page elsewhere.
kes::AffineTransform UILandscapeTableView::getRotateMatrix(const kes::Rect& rect) {
  const double w = rect.width(), h = rect.height();
  const double pageHeight = SelectivePageUIInfoConfig::getScrollViewtBound().height();
  return kes::AffineTransform::concat(
      kes::AffineTransform::concat(kes::AffineTransform::makeTranslation(0, (w + h) / 2 - pageHeight),
                                   kes::AffineTransform::makeTranslation((w - h) / 2, 0)),
      kes::AffineTransform::makeRotation(kQuarterTurn));
}

// ---- paging ----

void UILandscapeTableView::scrollViewDidScroll(kes::ScrollView& scrollView) {
  // The page control gets a number counted from 1 that changes before the page is fully in: offset
  // 623 gives floor(1023 / 1024) + 1 = 1, and offset 624 gives 2.
  if (auto events = eventNotifyDelegate.lock())
    events->notifyChangePageControlCurIndex(pageIndexForOffset(scrollView.contentOffset().y));
}

void UILandscapeTableView::scrollViewDidEndDecelerating(kes::ScrollView& scrollView) {
  // Counted from 0, unlike the page control's number: an offset of 2048 rests on row 2.
  const int index = restingPageForOffset(scrollView.contentOffset().y);
  // The prompt does not end the method: a request that fails with a known network text is what
  // leads ReloadDataWithTypeFailed to the cached reply.
  if (!CurrentNetType::netWorkAccessable()) showPrompt(KesPromptType::NoNetwork);
  DistributeLoadData(index, 0);
}

// Goes by the channel shown, and asks only for list pages that are not held yet: row 2 needs page
// 3. The highlights need no request per page, so for them only markIndex changes.
void UILandscapeTableView::DistributeLoadData(int index, int) {
  cancelEveryRequest();
  const std::string shown = getCurChannel();
  const std::string page = std::to_string(index + 1);
  if (isTVTypeChannel(shown)) {
    // With the page held nothing is requested, and markIndex keeps the row of the last request.
    if (listPageTVTypeDistribute->isHavePageData(index + 1)) return;
    paramDic["page"] = page;
    listPageTVTypeDistribute->getListPageTVTypeDataByReqType(0, paramDic);
  } else if (isSportTypeChannle(shown)) {
    if (listPageSportTypeDistribute->isHavePageData(index + 1)) return;
    paramDic["page"] = page;
    listPageSportTypeDistribute->getListPageSportTypeDataByReqType(0, paramDic);
  }
  markIndex = index;
}

// The retry after a network failure, with request type 1 instead of 0. The channel is passed in
// because on a first load QA[0] still names the previous channel. It does not look at the held
// pages, since the page it repeats has just failed to arrive.
void UILandscapeTableView::DistributeLoadDataX(int index, int, const std::string& Channel) {
  cancelEveryRequest();
  if (isSelectiveChannle(Channel)) {
    selectivePageDistribut->loadSelectivePageData(1);
  } else if (isTVTypeChannel(Channel)) {
    paramDic["page"] = std::to_string(index + 1);
    listPageTVTypeDistribute->getListPageTVTypeDataByReqType(1, paramDic);
  } else if (isSportTypeChannle(Channel)) {
    paramDic["page"] = std::to_string(index + 1);
    listPageSportTypeDistribute->getListPageSportTypeDataByReqType(1, paramDic);
  }
  markIndex = index;
}

// ---- replies ----

void UILandscapeTableView::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (!entity) return;
  // 0 is a finished load, 1 and 2 are failures, and any other value is ignored.
  if (entity->returnType == 0) ReloadDataWithTypeFinish(*entity);
  else if (entity->returnType == 1 || entity->returnType == 2) ReloadDataWithTypeFailed(*entity);
}

// A reply's page count sizes the table: never more rows than kMaxPages.
int UILandscapeTableView::pageSumOf(const std::string& key) const {
  int pages = 0;
  if (isSelectiveChannle(key)) pages = selectivePageDistribut->getPageSum();
  else if (isTVTypeChannel(key)) pages = listPageTVTypeDistribute->getPageSum();
  else if (isSportTypeChannle(key)) pages = listPageSportTypeDistribute->getPageSum();
  // A negative count becomes 0 and so leads to the no-result row; 12000 becomes 10000.
  return std::clamp(pages, 0, kMaxPages);
}

void UILandscapeTableView::ReloadDataWithTypeFinish(const DisToUIDelegateEntity&) {
  const std::string channel = QA[1];
  // The step is copied before it is overwritten, because it tells the first reply of a channel
  // from the reply for a later page; only the first one reports a channel change.
  const std::string step = QA[2];
  QA[2] = kInit;
  QA[0] = channel;
  // QA and rowNum must be final before reloadData, since the row count and the cells are worked
  // out from them.
  rowNum = pageSumOf(channel);
  auto events = eventNotifyDelegate.lock();
  if (events) events->notifyLoadDataCompleted();
  tableView->reloadData();
  if (step == kLoad && events) events->notifyChangeChannelCompleted(channel);
  removeWaitView();
  StartupTrace::firstChannelPageLaidOut();
}

void UILandscapeTableView::ReloadDataWithTypeFailed(const DisToUIDelegateEntity& entity) {
  const std::optional<std::string>& text = entity.returnErrorStr;
  if (text && (*text == kConnectionFailure || *text == kServerError || *text == kTimedOut)) {
    // Repeats the page last asked for: with markIndex 3 it requests page "4". The wait prompt
    // stays up, because the retry has still to answer.
    DistributeLoadDataX(markIndex, 2, QA[1]);
    lastErrorString = text;
    return;
  }
  removeWaitView();
  // Neither the network nor the cache gave the page.
  if (entity.returnType == 1 && QA[2] == kLoad)
    if (auto events = eventNotifyDelegate.lock()) events->notifyChannelLoadFailed(QA[1]);
  // A failure with some other text ends here. One without a text is judged by the text remembered
  // from the earlier failure, so a time-out followed by a failed retry still counts as a network
  // fault. A remembered server error does not.
  if (text) return;
  const bool networkFault = lastErrorString && (*lastErrorString == kTimedOut || *lastErrorString == kConnectionFailure);
  if (networkFault && CurrentNetType::netWorkAccessable()) {
    showPrompt(KesPromptType::ConnectionFailed);
    if (QA[2] == kLoad)
      if (auto events = eventNotifyDelegate.lock()) events->notifyTimeOutNoCache(QA[1]);
  }
}

// ---- taps ----

void UILandscapeTableView::connectTap(ItemViewBase& card) {
  // The card keeps this handler and the table's views keep the card, so a shared_ptr to the table
  // would make a cycle that never frees them.
  std::weak_ptr<UILandscapeTableView> table = weakSelf();
  card.addTarget(table, kes::ControlEventTouchUpInside, [table](kes::Control& sender) {
    auto self = table.lock();
    auto pressed = std::dynamic_pointer_cast<ItemViewBase>(sender.shared_from_this());
    if (self && pressed) self->itemPress(pressed);
  });
}

// Holds back further taps until the step has run. The card is captured by shared_ptr and so
// outlives a reload in the meantime; the table is captured weakly and may go away first.
void UILandscapeTableView::schedulePress(double delay,
                                         void (UILandscapeTableView::*step)(const std::shared_ptr<ItemViewBase>&),
                                         const std::shared_ptr<ItemViewBase>& card) {
  itemPressPending_ = true;
  std::weak_ptr<UILandscapeTableView> table = weakSelf();
  kes::RunLoop::main().schedule(delay, false, [table, step, card] {
    if (auto self = table.lock()) (self.get()->*step)(card);
    else itemPressPending_ = false;
  });
}

void UILandscapeTableView::itemPress(const std::shared_ptr<ItemViewBase>& card) {
  if (itemPressPending_ || !card) return;
  schedulePress(kItemPressDelay, &UILandscapeTableView::itemPressExcuted, card);
}

void UILandscapeTableView::itemPressExcuted(const std::shared_ptr<ItemViewBase>& card) {
  // Must be cleared first: pressLiveItem and pressMediaItem return at once while a press is
  // pending.
  itemPressPending_ = false;
  // The card's class decides the route. A card of another class is dropped, with the flag already
  // free for the next tap.
  if (std::dynamic_pointer_cast<EntertainmentTypeView>(card)) pressLiveItem(card);
  else if (std::dynamic_pointer_cast<SmallItemView>(card) || std::dynamic_pointer_cast<HighlightItemView>(card))
    pressMediaItem(card);
}

void UILandscapeTableView::pressMediaItem(const std::shared_ptr<ItemViewBase>& card) {
  if (itemPressPending_) return;
  schedulePress(kMediaPressDelay, &UILandscapeTableView::pressMediaItemExcuted, card);
}

void UILandscapeTableView::pressLiveItem(const std::shared_ptr<ItemViewBase>& card) {
  if (itemPressPending_) return;
  schedulePress(kLivePressDelay, &UILandscapeTableView::pressLiveItemExcuted, card);
}

void UILandscapeTableView::pressMediaItemExcuted(const std::shared_ptr<ItemViewBase>& card) {
  itemPressPending_ = false;
  if (auto main = mainViewControllerDelegate.lock()) main->pressMediaItem(card);
}

void UILandscapeTableView::pressLiveItemExcuted(const std::shared_ptr<ItemViewBase>& card) {
  // Cleared before the call and whether or not the main screen still exists, so that new taps are
  // accepted either way.
  itemPressPending_ = false;
  if (auto main = mainViewControllerDelegate.lock()) main->pressLiveItem(card);
}

// ---- table ----

int UILandscapeTableView::tableViewNumberOfRowsInSection(kes::TableView&, int) {
  const std::string& step = QA[2];
  // One row is enough to carry the blank page of a channel that is loading.
  if (step == kLoad) return 1;
  if (step != kInit) return 0;
  if (auto events = eventNotifyDelegate.lock()) events->notifyChangePageControlPageSum(rowNum);
  // Counting the rows also sets the flag that the cells read. An empty list still gets one row,
  // which carries the no-result page: rowNum 0 gives isNoResult 1 and one row, rowNum 4 gives 0
  // and four rows.
  isNoResult = rowNum == 0 ? 1 : 0;
  return rowNum == 0 ? 1 : rowNum;
}

double UILandscapeTableView::tableViewHeightForRowAtIndexPath(kes::TableView&, const kes::IndexPath&) {
  // The inner table is turned, so the length of a row runs along the width of this view. It has to
  // equal kPageLength, by which the paging arithmetic divides offsets.
  return bounds().width();
}

void UILandscapeTableView::tableViewDidSelectRowAtIndexPath(kes::TableView&, const kes::IndexPath& indexPath) {
  if (auto listener = delegate.lock()) listener->didselectIndex(indexPath.row);
}

std::shared_ptr<kes::TableViewCell> UILandscapeTableView::tableViewCellForRowAtIndexPath(
    kes::TableView& table, const kes::IndexPath& indexPath) {
  // One identifier serves all kinds of page, so a reused cell may still carry another channel's
  // page and is emptied before it is filled.
  auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) {
    cell = std::make_shared<kes::TableViewCell>(kes::TableViewCellStyle::Default, kCellIdentifier);
    cell->contentView().setBackgroundColor(kes::Color::clearColor());
    cell->setSelectionStyle(kes::TableViewCellSelectionStyle::None);
  }
  const auto old = cell->contentView().subviews();
  for (const auto& view : old) view->removeFromSuperview();   // frees the old cards and their loads

  const std::string& step = QA[2];
  const std::string& loading = QA[1];
  const bool loadStep = step == kLoad;
  auto page = std::make_shared<PageView>(SelectivePageUIInfoConfig::getScrollViewtBound());
  if (isSelectiveChannle(loading)) {
    // The empty-list flag is tested first. It cannot be left over from the previous channel,
    // because cleaerState resets it before each load.
    if (isNoResult) createNoResultView(*page);
    else if (loadStep) createSelectivePageBlankView(*page);
    else createSelectivePageView(*page, indexPath.row);
  } else if (isTVTypeChannel(loading) || isSportTypeChannle(loading)) {
    // While "sport" loads after "movie", QA[0] is still "movie" and QA[1] is "sport"; the blank
    // page has to follow the one being loaded.
    const std::string channel = loadStep ? QA[1] : QA[0];
    const int number = indexPath.row + 1;
    const bool tvKind = isTVTypeChannel(channel);
    // A row may come into view before its page has arrived. It then gets a blank page, and the
    // reload after the reply builds the real one. No request starts here; that is left to
    // DistributeLoadData.
    const bool held = tvKind ? listPageTVTypeDistribute->isHavePageData(number)
                             : listPageSportTypeDistribute->isHavePageData(number);
    if (isNoResult) createNoResultView(*page);
    else if (loadStep || !held) tvKind ? createListPageTVTypeBlankView(*page, number) : createListPageSportTypeBlankView(*page, number);
    else tvKind ? createListPageTVTypePageView(*page, number) : createListPageSportTypePageView(*page, number);
  } else {
    // A key of no known kind leaves the cell empty, and the page made above is discarded.
    return cell;
  }
  cell->contentView().addSubview(page);
  return cell;
}
