// The search results page: a full-screen page with a top bar ("搜索“…”共N条结果"
// and a back button), a horizontally paged table whose rows are pages of six
// result cards, and the ruler page control. It slides in over the screen
// below (or, replacing a results page already shown, is pushed at once),
// asks for page 1 and then for each page the first time the table rests on
// it. A card tap zooms into the title's detail page, and the detail page's
// back button zooms back into the card. The back button slides the page out
// and posts "popSRView"; the end of the slide-in posts "pushSRView".
//
// Make it with initWithSuperView(). SearchResultFactory owns the page until
// it is popped; the page owns its distributor, its views and its zoom
// records. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Classes/Common/BaseViewController.h"
#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/UI/MainView/Search/ItemViewPressedDelegate.h"
#include "Classes/UI/MediaPage/MediaPageViewControllerDelegate.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Graphics/AffineTransform.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"

class KesSliderPageControl;
class NavigationView;
class SearchResultDistribute;
class SearchResultItemEntity;
class SearchResultItemView;
class SearchResultView;
class SearchResultsEntity;

class SearchResultViewController : public BaseViewController,
                                   public MediaPageViewControllerDelegate,
                                   public ItemViewPressedDelegate,
                                   public kes::TableViewDataSource,
                                   public kes::TableViewDelegate,
                                   public UIReloadDataDelegate {
 public:
  static constexpr int kPageSize = 6;
  static constexpr double kPageLength = 1024;
  static constexpr double kSlideDelay = 0.3;
  static constexpr double kSlideSeconds = 0.4;
  static constexpr double kZoomSeconds = 0.4;
  static constexpr size_t kTitleKeyLength = 30;

  static std::shared_ptr<SearchResultViewController> initWithSuperView(const std::shared_ptr<kes::View>& superView,
                                                                       const std::string& searchKey,
                                                                       const std::string& keyType, bool ifExist);

  std::shared_ptr<kes::TableView> srTableView;
  int currentIndex = -1;
  std::string searchKey;
  std::string keyType;
  std::map<std::string, std::shared_ptr<SearchResultsEntity>> resultData;   // "1", "2", ... -> page
  bool itemCanBeClicked = true;
  std::shared_ptr<SearchResultDistribute> srDistribute;
  std::shared_ptr<NavigationView> navigationBar;
  bool lock = false;              // the page control has been made
  bool pageControlUsed = false;
  bool isExist = false;
  kes::Rect aniItemRect, aniImageRect;
  kes::Image aniItemImage;
  std::weak_ptr<kes::View> aniDesView;
  std::shared_ptr<KesSliderPageControl> pageControl;
  // Over the table while the first page failed; a tap on it searches again.
  std::shared_ptr<kes::Button> failureView;
  // Pages the table and the page control hold at most, whatever a reply says.
  static constexpr int kMaxPages = 10000;

  // ---- requests and answers ----
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;
  void createData(int page);
  void createWaitView();
  void removeWaitView();
  static bool checkInternetAccess();
  // Pages of the last kept answer ("pagenum", never below 0) and its result count modulo 6.
  int pageCount() const;
  int lastPageItemCount() const;
  // "搜索“key”共num条结果", the key cut to 30 characters and "...".
  static std::string navigationTitle(const std::string& key, const std::string& num);
  static std::string titleStr(const std::string& key);

  // ---- navigation ----
  void backPressed();
  void releaseSRView();
  bool shouldAutorotateToInterfaceOrientation(kes::InterfaceOrientation orientation) const override;

  // ---- the table of pages ----
  int tableViewNumberOfRowsInSection(kes::TableView& tableView, int section) override;
  std::shared_ptr<kes::TableViewCell> tableViewCellForRowAtIndexPath(kes::TableView& tableView,
                                                                     const kes::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(kes::TableView&, const kes::IndexPath&) override { return kPageLength; }
  void scrollViewDidScroll(kes::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(kes::ScrollView& scrollView) override;
  void onPageControlChanged();

  // ---- pages and cards (SearchResultViewControllerCards.cpp) ----
  void createSRViewOrDefaultView(kes::TableViewCell& cell, int row, bool ifLastPage);
  std::shared_ptr<SearchResultView> createSRViewBySRData(const std::shared_ptr<SearchResultsEntity>& data,
                                                         bool ifLastPage, int lastItemNum);
  std::shared_ptr<SearchResultItemView> createSRItemViewBySRItemData(const SearchResultItemEntity* item);
  static void createItemView(kes::TableViewCell& cell, const std::shared_ptr<SearchResultView>& page);
  static kes::AffineTransform getTransform(const kes::Rect& rect);
  static std::string SpellArrayString(const kes::Json& list, size_t maxCount);
  static std::string scoreText(const std::string& karma);

  // ---- the zoom to the detail page ----
  void itemSRpressed(SearchResultItemView& card) override;
  void recordAniItemImage(const kes::Image& image) override { aniItemImage = image; }
  void AnimatePicAndFrameBiggerToLeftTopItemView(SearchResultItemView& card);
  void completedAnimatePicAndFrame(const std::shared_ptr<SearchResultItemView>& card);
  void didMediaPageViewControllerBackBtnClicked(MediaPageViewController& page) override;
  void clearAniVariety();

 private:
  void buildPage(const std::shared_ptr<kes::View>& superView, bool ifExist);
  void createTableView();
  void createNavigationBar();
  void createNavigationButton();
  void doAnimation();
  void doComeInAnimation();
  void delayForRefrash();
  void loadFirstPage();
  void setNavigationTitle(const SearchResultsEntity& entity);
  void initPageControl(int pages);
  void showFailureView();
  void retrySearch();
  std::weak_ptr<SearchResultViewController> weakSelf();
};
