// The play-history page ("观看历史"): the titles watched, newest first, as
// cards of 12 to a page. A card continues its episode: with the network the
// title's details are fetched afresh first (and replace the stored tasks),
// without it only a fully downloaded episode plays. "清空" empties the
// history after a confirmation. The delegate (not retained) slides the page out.
// Make it with std::make_shared and then init(). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/Common/BaseViewController.h"
#include "Classes/UI/Player/MoviePlayerDelegate.h"
#include "Classes/UI/Player/PlayHistoryCellButtonEventDelegate.h"
#include "Classes/UI/Player/PlayHistoryDispInfo.h"
#include "Classes/UI/Player/PlayHistoryViewDelegate.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ScrollViewDelegate.h"

class KesSliderPageControl;
class MeidaPageDistribute;
class NoVideoView;
class PlayHistoryInfo;
class PlayManagerBase;

namespace kes {
class ScrollView;
}

class PlayHistoryViewController : public BaseViewController,
                                  public UIReloadDataDelegate,
                                  public PlayHistoryCellButtonEventDelegate,
                                  public MoviePlayerDelegate,
                                  public kes::AlertViewDelegate,
                                  public kes::ScrollViewDelegate {
 public:
  static constexpr size_t kCardsPerPage = 12;
  static constexpr double kPageWidth = 1024;

  PlayHistoryViewController();
  ~PlayHistoryViewController() override;

  std::weak_ptr<PlayHistoryViewDelegate> delegate;
  void setDelegate(std::weak_ptr<PlayHistoryViewDelegate> listener) { delegate = std::move(listener); }
  std::shared_ptr<kes::ScrollView> scrollView;
  std::shared_ptr<kes::Button> cleanButton;
  std::shared_ptr<KesSliderPageControl> pageControl;
  std::shared_ptr<PlayManagerBase> playManager;
  std::vector<std::shared_ptr<PlayHistoryInfo>> playHistoryInfoArray;
  std::vector<PlayHistoryDispInfo> playHistoryDispInfoArray;
  std::shared_ptr<PlayHistoryInfo> tmpHistoryInfo;
  std::shared_ptr<MeidaPageDistribute> mediapageDistribute;
  std::shared_ptr<NoVideoView> noVideoView;
  std::vector<std::shared_ptr<kes::View>> pageViews;

  // Moves the posters of the previous version into place; makes the parts.
  void init();
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void loadData();
  void refrshUI();
  void onContinuePlayButtonPressed(int tag) override;
  void playCurrentMedia();
  void cleanButtonPressed();
  void backBtnPressed();

  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;
  void didMoviePlayerExist(PlayManagerBase& manager, bool mediaPlayed) override;
  void alertViewClickedButtonAtIndex(kes::AlertView& alertView, int buttonIndex) override;
  void scrollViewDidScroll(kes::ScrollView& scrollView) override;

  // One display record per entry, tagged with its place.
  static std::vector<PlayHistoryDispInfo> dispInfosOf(const std::vector<std::shared_ptr<PlayHistoryInfo>>& entries);
  // The card frame of place i within its page.
  static kes::Rect cardFrame(size_t indexOnPage);

 private:
  bool isTaskDownloaded() const;
  void createTitleBar();
  std::shared_ptr<PlayHistoryViewController> self();
  bool pageControlMoving_ = false;
};
