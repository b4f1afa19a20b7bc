// The detail page of one title. The opener makes it, sets the title's name
// and id and itself as delegate (kept for the page's life), and pushes it;
// each time the page comes on screen without a record it asks for the
// title's details (request type 5), from the reply cache only when the
// network is down. The back button tells the delegate, which pops the page.
//
// The page owns its distributor and is its reload delegate (not retained):
// when the page goes, the distributor's delegate is cleared and its requests
// are cancelled, so no reply reaches a page that is gone.
// Make it with std::make_shared. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/Common/BaseViewController.h"
#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/UI/MediaPage/ChooseCollectViewDelegate.h"
#include "Classes/UI/MediaPage/MediaBaseInfoViewDelegate.h"
#include "Classes/UI/MediaPage/MediaPageViewControllerDelegate.h"
#include "Classes/UI/MediaPage/MediaPlotSummaryDelegate.h"
#include "Classes/UI/MediaPage/MediaQualityCommentViewDelegate.h"
#include "Classes/UI/MediaPage/MediaRelatedMediaViewDelegate.h"
#include "Classes/UI/MediaPage/MediaStagePhotoViewDelegate.h"
#include "Classes/UI/Player/MoviePlayerDelegate.h"
#include "Platform/UIKit/Button.h"

class ChannelDelegate;
class ChooseCollectButton;
class ChooseCollectView;
class MediaNetUnAccessView;
class MediaPlotSummaryView;
class MediaQualityCommentView;
class MediaRelatedMediaView;
class MediaStagePhotoView;
class CommentEntity;
class PlayLinkResolver;
class MediaBaseInfoView;
class MediaPageEntity;
class MediaPageTaskBaseInfoEntity;
class MeidaPageDistribute;
class NavigationButton;
class NavigationView;
class PlayManagerBase;
class StagePhotoEntity;
class DownloadInfoEntity;
class RelatedMediaItemEntity;

namespace kes {
class RemoteImageView;
}

class MediaPageViewController : public BaseViewController,
                                public UIReloadDataDelegate,
                                public MediaPageViewControllerDelegate,
                                public MediaBaseInfoViewDelegate,
                                public MediaStagePhotoViewDelegate,
                                public MediaRelatedMediaViewDelegate,
                                public MediaPlotSummaryDelegate,
                                public MediaQualityCommentViewDelegate,
                                public ChooseCollectViewDelegate,
                                public MoviePlayerDelegate {
 public:
  static constexpr double kWaitPromptSeconds = 10000;
  static constexpr int kStillsPageSize = 12;
  static constexpr int kCommentsPageSize = 28;
  static constexpr double kRelatedZoomInSeconds = 0.5;
  static constexpr double kRelatedZoomOutSeconds = 0.4;

  MediaPageViewController();
  ~MediaPageViewController() override;

  void setMediaName(const std::string& name) { mediaName = name; }
  void setMediaId(const std::string& mid) { mediaId = mid; }
  void setDelegate(std::shared_ptr<MediaPageViewControllerDelegate> opener) { delegate = std::move(opener); }
  // A related page's parent is held weakly, so the two pages never own each other.
  void setParentPage(const std::shared_ptr<MediaPageViewController>& parent);
  std::shared_ptr<MediaPageViewControllerDelegate> currentDelegate() const;

  std::shared_ptr<MediaPageViewControllerDelegate> delegate;
  std::string mediaId;
  std::string mediaName;
  std::shared_ptr<MeidaPageDistribute> mediaDistribute;
  std::shared_ptr<MediaPageEntity> mediaEntity;
  std::shared_ptr<StagePhotoEntity> stagePhotoEntity;
  std::shared_ptr<CommentEntity> commentEntity;
  std::shared_ptr<NavigationView> navigationView;
  std::shared_ptr<MediaBaseInfoView> baseInfoView;
  std::shared_ptr<MediaStagePhotoView> stagephotoView;
  std::shared_ptr<MediaRelatedMediaView> relatedMediaView;
  std::shared_ptr<MediaPlotSummaryView> plotSummaryView;
  std::shared_ptr<MediaQualityCommentView> qualityCmtView;
  std::shared_ptr<NavigationButton> navigationButton;   // opens the right menu over the page
  std::shared_ptr<MediaNetUnAccessView> netNOOKView;
  std::shared_ptr<kes::Button> reloadBtn;
  // The related title's page opened from here; it holds this page only weakly.
  std::shared_ptr<MediaPageViewController> nextPageViewCtrl;
  std::shared_ptr<kes::RemoteImageView> nextPageViewCtrlRelatedView;
  std::shared_ptr<ChooseCollectView> chooseCollectView;
  std::shared_ptr<kes::Button> dismissButton;
  std::shared_ptr<ChooseCollectButton> chooseCollecButton;
  std::shared_ptr<PlayManagerBase> playmanager;
  std::weak_ptr<ChannelDelegate> mediaPageDelegate;
  bool ifNeedToShowNoNet = false;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void loadMediaPageData(bool useCache);
  void backBtnPressed();
  void refreshUI();
  void refreshDownloadButton();
  // YES when every task of the title is in the download list (no task counts as all).
  bool isAllTasksInDownloadList() const;

  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;
  void didMediaBaseInfoViewWatchBtnClicked(MediaBaseInfoView& view) override;
  void didMediaBaseInfoViewDownLoadBtnClicked(MediaBaseInfoView& view) override;
  void didMoviePlayerExist(PlayManagerBase& manager, bool mediaPlayed) override;
  void didMediaStagePhotoViewClicked(MediaStagePhotoView& view) override;
  void didMediaRelatedMediaView(MediaRelatedMediaView& view, const std::shared_ptr<kes::RemoteImageView>& meidaView,
                                const std::shared_ptr<RelatedMediaItemEntity>& mediaClicked) override;
  void didMediaPlotSummaryViewClicked(MediaPlotSummaryView& view) override;
  void didMeiaQualityCommentViewMoreCommentClicked(MediaQualityCommentView& view) override;
  void mediaTaskWatchClicked(const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task) override;
  void mediaTaskDownloadClicked(const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task,
                                const std::shared_ptr<ChooseCollectButton>& button) override;
  // As the parent of a related page.
  void didMediaPageViewControllerBackBtnClicked(MediaPageViewController& page) override;

  // type 1 watch, 2 download.
  void showSelectPartViewBy(int type, const std::shared_ptr<MediaPageEntity>& media);
  void dismissButtonPress();

  void getdownloadInfo(const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task);
  void reqDownLoadInfoEnd(const std::shared_ptr<DownloadInfoEntity>& info,
                          const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task);
  // Plays the title, or the given episode, with the manager of a source type.
  void playMedia(int movieSrcType, const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task);

 private:
  std::shared_ptr<MediaPageViewController> self();
  void createNavigationView();
  void createNavigationButton();
  void detailLoaded(bool done);
  void watchFilm();
  void linkResolved(bool playable);
  void savePoster();
  void showNoNetPromptUnlessSuppressed();
  void buildCards();
  void showNoNetworkView();
  void loadStillsAndComments(bool useCache);
  void stillsLoaded(bool done);
  void commentsLoaded(bool done);
  void pushSubScreen(const std::shared_ptr<kes::ViewController>& screen);
  void openRelatedPage(const std::shared_ptr<RelatedMediaItemEntity>& item);
  kes::Rect relatedPictureFrame();

  std::weak_ptr<MediaPageViewController> parentPage_;

  std::shared_ptr<PlayLinkResolver> kspDistribute_;
};
