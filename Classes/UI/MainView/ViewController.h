// The main screen, the root of the navigation stack that start-up pushes.
// From bottom to top its view holds the title bar, the two title buttons
// (list channels, highlights page), the menu bar, the channel table, the
// page control and the button that opens the right slide-in menu. It builds
// them in a fixed order when its view loads and runs the first-start network
// check one second later; it switches channels when the channel menu names
// one, keeps the titles, the menu bar and the page control in step with the
// channel table, and turns filter choices into a reload of the channel.
// It registers itself with MenuManager, through which other screens reach it.
//
// Make it with std::make_shared and then init(); the screen is complete when
// init() returns. Main thread only. The main view owns every part; the
// controller keeps references to them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/Download/DownloadManageViewDelegate.h"
#include "Classes/UI/MainView/ChannelDelegate.h"
#include "Classes/UI/MainView/LandscapeTableViewDelegate.h"
#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/UILandscapeTableViewDelegate.h"
#include "Classes/UI/MediaPage/MediaPageViewControllerDelegate.h"
#include "Classes/UI/Player/MoviePlayerDelegate.h"
#include "Classes/UI/Player/PlayHistoryViewDelegate.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ViewController.h"

class ItemViewBase;
class KesFilterSelectiveTitleButton;
class KspDistribute;
class PlayManagerBase;
class PushMpurlDistribute;
class SettingViewController;
class DownloadViewController;
class KesFilterTitleButton;
class KesSliderPageControl;
class MainViewMenuButtonView;
class NavigationButton;
class SelectivePageEntity;
class UILandscapeTableView;
class countManager;

class ViewController : public kes::ViewController,
                       public MainViewControllerBase,
                       public ChannelDelegate,
                       public LandscapeTableViewDelegate,
                       public UILandscapeTableViewDelegate,
                       public MediaPageViewControllerDelegate,
                       public DownloadManageViewDelegate,
                       public PlayHistoryViewDelegate,
                       public MoviePlayerDelegate,
                       public UIReloadDataDelegate,
                       public kes::AlertViewDelegate {
 public:
  std::shared_ptr<UILandscapeTableView> listpageView;
  std::shared_ptr<kes::ImageView> titleView;   // title-bar background
  kes::Rect aniImageRect, aniItemRect;          // the opened card in the main view
  kes::Image aniItemImage;                      // its snapshot
  std::weak_ptr<kes::View> aniDesView;          // host of the closing zoom
  std::shared_ptr<MainViewMenuButtonView> mainViewMenuButtonView;
  std::shared_ptr<KesFilterTitleButton> kesFilterTitleButton;
  std::shared_ptr<KesFilterSelectiveTitleButton> kesFilterSelectiveButton;
  std::shared_ptr<PushMpurlDistribute> pushMpurlDistribute;
  std::shared_ptr<ItemViewBase> retainItemForPlay;
  std::shared_ptr<PlayManagerBase> playmanager;
  std::shared_ptr<KesSliderPageControl> pageControl;
  std::shared_ptr<SettingViewController> settingViewController;
  std::shared_ptr<DownloadViewController> downloadViewController;
  countManager* countMnger = nullptr;
  std::shared_ptr<NavigationButton> navigationButton;
  std::shared_ptr<kes::View> commonLockView;
  bool isPressMark = false;
  std::shared_ptr<KspDistribute> kspDistribute_;

  // The user moved the page control: the next page report of the table is
  // the echo of that move and is ignored.
  static inline bool pageControlMovedByUser = false;

  static constexpr double kFirstStartCheckDelay = 1.0;
  static constexpr double kChannelSwitchDelay = 0.35;
  static constexpr double kGuideStepDelay = 1.0;
  static constexpr double kZoomSeconds = 0.4;

  // Loads the view at once, so the screen is complete before it is pushed.
  void init();
  void viewDidLoad() override;
  void viewDidUnload() override;
  bool shouldAutorotateToInterfaceOrientation(kes::InterfaceOrientation orientation) const override;

  // ---- channels (the channel menu) ----
  void sendChannelKey(const std::string& key) override;
  void notifyChannelCompleted(const std::string& key);

  // ---- filters ----
  void sendFilterDic(const kes::Json& filterDic) override;
  void fromFilterNotify(const kes::Json& dic, const std::string& Channel);
  void refreashFilterTitleMenu() override;
  void resetMainViewTitle() override;
  std::shared_ptr<MainViewMenuButtonView> getMainViewMenuButtonView() const override { return mainViewMenuButtonView; }
  kes::Json getDefualtDic() const;

  // ---- titles ----
  void setMainViewTitle();
  void changeMainViewTitleButton(const std::string& text);
  void changeSelectiveChannelTitle(int page);

  // ---- page control ----
  void onPageChanged();

  // ---- what the channel table reports ----
  void notifyChangePageControlCurIndex(int page) override;
  void notifyChangePageControlPageSum(int pages) override;
  void notifytoShowPageControl(bool hide) override;
  void notifyTimeOutNoCache(const std::string& channelKey) override;
  void notifyChannelLoadFailed(const std::string& channelKey) override;
  void notifyWillToNavigationChannel() override;
  void notifyChangeChannelCompleted(const std::string& channelKey) override;
  void notifyLoadDataCompleted() override;

  // ---- cards: a title card zooms into its detail page, a live card plays ----
  void pressMediaItem(const std::shared_ptr<ItemViewBase>& card) override;
  void pressLiveItem(const std::shared_ptr<ItemViewBase>& card) override;
  void pressMediaItemX(const std::shared_ptr<ItemViewBase>& card);
  void pressLiveItemX(const std::shared_ptr<ItemViewBase>& card);
  void AnimatePicAndFrameBiggerToLeftTopItemView(const std::shared_ptr<ItemViewBase>& card);
  void completedAnimatePicAndFrame(const std::shared_ptr<ItemViewBase>& card);
  void didMediaPageViewControllerBackBtnClicked(MediaPageViewController& page) override;
  void clearAniVariety();
  void downMpurl(const std::string& address);
  void downKsp(const std::string& link);
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;
  void ReloadDataPushMpurl(const DisToUIDelegateEntity& entity);
  void ReloadDataKsp(const DisToUIDelegateEntity& entity);
  void playMicVideo(const std::string& mediaId, const std::string& mediaName, const std::vector<std::string>& urls);
  void didMoviePlayerExist(PlayManagerBase& manager, bool mediaPlayed) override;
  void clearMoviePlayer();
  void clearKspState();

  // ---- slide-in pages ----
  void createSettingView() override;
  void createDownloadView() override;
  void createHistoryView() override;
  void onBackwardFromDownloadButtonTaped(DownloadViewController& page) override;
  void onBackwardFromPlayHistoryButtonTaped(PlayHistoryViewController& page) override;
  // The page's view slides in from the right edge, then the page is pushed.
  void doSlipeInAnimation(const std::shared_ptr<kes::ViewController>& page);
  // The page slides out over the screen below it, which is then shown.
  void doSlipeOutAnimation(kes::ViewController& page);
  static constexpr double kSlideSeconds = 0.35;
  void delayForMoveDownloadRight() override;
  void delayForMoveHistoryLeft() override;

  // ---- first start ----
  void loadDownLoadView();
  void alertViewDidDismissWithButtonIndex(kes::AlertView& alertView, int buttonIndex) override;

  void rmCommonLockView();

  // YES while the highlights page is the channel shown; NO without a channel table.
  virtual bool isCurChannelIsSelectiveChannel() const;
  // The loaded highlights page; nullptr without a channel table.
  virtual std::shared_ptr<SelectivePageEntity> getCurrentSelectiveChannelData() const;

 private:
  std::weak_ptr<ViewController> weakSelf();
  void after(double seconds, void (ViewController::*step)());
  void createTitleView();
  void createFilterTitleButton();
  void createSelectiveTitleButton();
  void createMenuBar();
  void createChannelTable();
  void createPageControl();
  void createNavigationButton();
  void setCurrentChannelKey(const std::string& key);
  void isTheChannelHaveTheMenu();
  void useCommonLockView();
  void resetChannelMenuManager();
  void fromNavigationBarNotify(const std::string& key);
  void selectivePageLoadCompletedNotify();
  void listPageLoadCompletedNotify();
  void kesShowNavigation();
  void kesShowCommonMenu();
  void centreFilterTitleButton();
};
