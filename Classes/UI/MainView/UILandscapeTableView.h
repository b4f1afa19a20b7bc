// The channel table of the main screen: a 1024 x 675 view at (0, 50) holding
// a table turned a quarter turn counter-clockwise, so that its rows (one page
// of 1024 points each) run left to right and paging stops every swipe on a
// page; each page is turned back upright inside its row.
//
// It loads a channel through one of its three distributors (highlights,
// TV-type list, sport-type list), asks for the page the user stopped on when
// the list distributor does not hold it yet, builds every visible page from
// what the distributors hold (a blank page while loading, the no-result page
// for an empty list), falls back to the reply cache on the three network
// failure texts, shows the no-network view when a channel has neither
// network nor cache, debounces card taps and hands the cards to the main
// screen. Load state QA: 0 the channel shown, 1 the channel being (or last)
// loaded, 2 the step, "load" until the first reply of a load, then "init".
//
// Make it with initWithFrame(). Main thread only. The main view owns the
// table; the table owns its inner table, distributors and no-network view,
// and holds its two delegates weakly.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/UI/MainView/LandscapeTableViewDelegate.h"
#include "Classes/UI/MainView/UILandscapeTableViewDelegate.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Net/RemoteImageView.h"
#include "Platform/UIKit/TableView.h"

class EntertainmentTypeView;
class HighlightItemView;
class ItemViewBase;
class ListPageSportTypeDistribute;
class ListPageSportTypeEntity;
class ListPageSportTypeMediaEntity;
class ListPageTVTypeMediaEntity;
class SelectivePageMixMediaEntity;
class SelectivePageSportTypeEntity;
class SelectivePageTVTypeEntity;
class EntityBase;
class ListPageTVTypeDistribute;
class ListPageTVTypeEntity;
class PageView;
class SelectivePageChannelObj;
class SelectivePageDistribute;
class SelectivePageEntity;
class SmallItemView;

class UILandscapeTableView : public kes::View,
                             public kes::TableViewDataSource,
                             public kes::TableViewDelegate,
                             public kes::RemoteImageViewDelegate,
                             public UIReloadDataDelegate {
 public:
  static std::shared_ptr<UILandscapeTableView> initWithFrame(const kes::Rect& frame, int TableRunType);
  explicit UILandscapeTableView(const kes::Rect& frame);
  ~UILandscapeTableView() override;

  std::shared_ptr<kes::TableView> tableView;
  std::shared_ptr<SelectivePageDistribute> selectivePageDistribut;
  std::shared_ptr<ListPageSportTypeDistribute> listPageSportTypeDistribute;
  std::shared_ptr<ListPageTVTypeDistribute> listPageTVTypeDistribute;
  std::map<int, std::string> QA;
  kes::Json paramDic = kes::Json::object();
  int markIndex = 0;
  std::weak_ptr<UILandscapeTableViewDelegate> mainViewControllerDelegate;
  std::weak_ptr<LandscapeTableViewDelegate> eventNotifyDelegate;
  std::shared_ptr<kes::View> noNetNoCacheView;
  int rowNum = 5;
  int isNoResult = 0;
  std::weak_ptr<LandscapeTableViewDelegate> delegate;
  std::optional<std::string> lastErrorString;

  // The three texts of a network failure that fall back to the reply cache.
  static constexpr const char* kConnectionFailure = "A connection failure occurred";
  static constexpr const char* kServerError = "The operation couldn’t be completed. (Connect error or Server error error 0.)";
  static constexpr const char* kTimedOut = "The request timed out";
  static constexpr double kPageLength = 1024;   // a row, along the paging direction
  static constexpr int kMaxPages = 10000;        // rows the table holds at most, whatever a reply says

  // Channel kinds.
  static bool isSelectiveChannle(const std::string& key);
  static bool isTVTypeChannel(const std::string& key);
  static bool isSportTypeChannle(const std::string& key);

  // ---- navigation ----
  void navigationToSelective();
  void navigationToMovies();
  void navigationToSerial();
  void navigationToVariety();
  void navigationToCartoon();
  void navigationToEntertainment();
  void navigationToSport();
  void navigationToFilter(const kes::Json& dic);
  void setCurPage(int page);
  void navigationToSearch(const kes::Json& dic);
  void navigationToStart() {}
  void navigationToTop() {}
  void afterNavigation(const std::string&) {}

  // ---- queries ----
  std::string getCurChannel() const;
  bool isCurChannelIsSelectiveChannel() const;
  std::optional<std::vector<std::string>> getSelectiveChannelTitleArray() const;
  std::shared_ptr<SelectivePageEntity> getCurrentSelectiveChannelData() const;

  // ---- waiting and empty states ----
  void createWaitView();
  void removeWaitView();
  void showNoNetNoCacheImage();
  void removeNoNetNoCacheImage();
  static kes::AffineTransform getRotateMatrix(const kes::Rect& rect);

  // ---- paging (the page shown for an offset along the pages) ----
  static int pageIndexForOffset(double offset) { return static_cast<int>(std::floor((offset + 400) / kPageLength)) + 1; }
  static int restingPageForOffset(double offset) { return static_cast<int>(std::floor(offset / kPageLength)); }
  void DistributeLoadData(int index, int NetWorkType);
  void DistributeLoadDataX(int index, int NetWorkType, const std::string& Channel);

  // ---- replies ----
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;
  void ReloadDataWithTypeFinish(const DisToUIDelegateEntity& entity);
  void ReloadDataWithTypeFailed(const DisToUIDelegateEntity& entity);
  void ReloadDataWithTypeCancel(const DisToUIDelegateEntity&) {}
  void markLastErrorString(const std::optional<std::string>& text) { lastErrorString = text; }

  // ---- taps ----
  void itemPress(const std::shared_ptr<ItemViewBase>& card);
  void pressMediaItem(const std::shared_ptr<ItemViewBase>& card);
  void pressLiveItem(const std::shared_ptr<ItemViewBase>& card);
  static bool itemPressPending() { return itemPressPending_; }
  static void resetItemPressPending() { itemPressPending_ = false; }   // tests

  // ---- table ----
  int tableViewNumberOfRowsInSection(kes::TableView& table, int section) override;
  std::shared_ptr<kes::TableViewCell> tableViewCellForRowAtIndexPath(kes::TableView& table,
                                                                     const kes::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(kes::TableView& table, const kes::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(kes::TableView& table, const kes::IndexPath& indexPath) override;
  void scrollViewDidScroll(kes::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(kes::ScrollView& scrollView) override;

  // ---- page builders ----
  void createSelectivePageView(PageView& page, int PageNum);
  void createSelectivePageBlankView(PageView& page);
  void createPageViewByPageType(const SelectivePageChannelObj& section, PageView& page);
  void createSelectiveMixMediaPage(PageView& page, const SelectivePageChannelObj& section);
  void createSelectiveTVTypeMediaPage(PageView& page, const SelectivePageChannelObj& section);
  void createSelectiveSportTypeMediaPage(PageView& page, const SelectivePageChannelObj& section);
  void createListPageTVTypePageView(PageView& page, int PageNum);
  void createListPageTVTypeBlankView(PageView& page, int PageNum);
  void createListPageTVTypeViewByPageData(const ListPageTVTypeEntity& data, PageView& page);
  void createListPageSportTypePageView(PageView& page, int PageNum);
  void createListPageSportTypeBlankView(PageView& page, int PageNum);
  void createListPageSportTypeViewByPageData(const ListPageSportTypeEntity& data, PageView& page);
  void createNoResultView(kes::View& view);
  // Makes the table the target of the card's taps.
  void connectTap(ItemViewBase& card);
  // Blank cards of a list page: 15, except on the last page of the list.
  static int blankCardCount(int PageNum, int pageSum, int itemSum);

  // ---- card builders: fill the card from one item and connect its tap ----
  void createSelectiveBigItemView(HighlightItemView& card, const SelectivePageMixMediaEntity& item);
  void createSelectiveMiddleItemView(HighlightItemView& card, const SelectivePageMixMediaEntity& item);
  void createTVBigItemView(HighlightItemView& card, const SelectivePageTVTypeEntity& item);
  void createTVMiddleItemView(HighlightItemView& card, const SelectivePageTVTypeEntity& item);
  void createEntBigItemView(EntertainmentTypeView& card, const SelectivePageSportTypeEntity& item);
  void createEntMiddleItemView(EntertainmentTypeView& card, const SelectivePageSportTypeEntity& item);
  // The item as a parsed JSON object, or as its record; anything else is skipped.
  void createListPageSportTypeItemView(EntertainmentTypeView& card, const kes::Json& item);
  void createListPageSportTypeItemView(EntertainmentTypeView& card, const ListPageSportTypeMediaEntity& item);
  void createListPageTVTypeItemView(SmallItemView& card, const ListPageTVTypeMediaEntity& item,
                                    const std::string& Mtype);
  // The release time of a list item: seconds since 1970 as a 64-bit number, 0 when unreadable.
  static double releaseSeconds(const std::string& rtime);

 private:
  void initQA();
  void loadChannel(const std::string& key);
  void beforeNavigation(const std::string& key);
  void commonBeforeCoperation(const std::string& key);
  void cleaerState();
  void makeUIStateForFirstTimeEnter();
  void navigationTo();
  void cancelEveryRequest();
  int pageSumOf(const std::string& key) const;
  void finishPage(PageView& page);
  void schedulePress(double delay, void (UILandscapeTableView::*step)(const std::shared_ptr<ItemViewBase>&),
                     const std::shared_ptr<ItemViewBase>& card);
  void itemPressExcuted(const std::shared_ptr<ItemViewBase>& card);
  void pressMediaItemExcuted(const std::shared_ptr<ItemViewBase>& card);
  void pressLiveItemExcuted(const std::shared_ptr<ItemViewBase>& card);
  std::weak_ptr<UILandscapeTableView> weakSelf();

  static inline bool itemPressPending_ = false;
};
