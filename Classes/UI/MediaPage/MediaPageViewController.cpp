/*
 * Runs the detail page of one title. On appearing without a record it asks for one; the reply
 * comes back through ReloadDataWithType, the cards are built from it, and stills and comments are
 * then requested for those cards. The watch and download buttons lead to the player, to a download
 * request or to the episode chooser, depending on the code of the media type. A related title
 * opens as a further page of this class, and its back button is answered by the page that opened
 * it, which pops it and plays the zoom backwards.
 */
#include "Classes/UI/MediaPage/MediaPageViewController.h"

#include "Classes/Common/KesPrompt.h"
#include "Classes/Common/NavigationView.h"
#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Download/DiskCapacity.h"
#include "Classes/Download/DownloadInfoEntity.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/Download/MediaBaseInfo.h"
#include "Classes/UI/MainView/ChannelDelegate.h"
#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/Menu/NavigationButton.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MediaPage/ChooseCollectButton.h"
#include "Classes/UI/MediaPage/ChooseCollectView.h"
#include "Classes/UI/MediaPage/CommentEntity.h"
#include "Classes/UI/MediaPage/CommentViewController.h"
#include "Classes/UI/MediaPage/MediaBaseInfoView.h"
#include "Classes/UI/MediaPage/MediaNetUnAccessView.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/MediaPage/MediaPlotSummaryView.h"
#include "Classes/UI/MediaPage/MediaPosterFile.h"
#include "Classes/UI/MediaPage/MediaQualityCommentView.h"
#include "Classes/UI/MediaPage/MediaRelatedMediaView.h"
#include "Classes/UI/MediaPage/MediaStagePhotoView.h"
#include "Classes/UI/MediaPage/MeidaPageDistribute.h"
#include "Classes/UI/MediaPage/PhotoViewController.h"
#include "Classes/UI/MediaPage/PoltSummaryViewController.h"
#include "Classes/UI/MediaPage/RelatedMediaItemEntity.h"
#include "Classes/UI/MediaPage/StagePhotoEntity.h"
#include "Classes/UI/Player/KspEntity.h"
#include "Classes/UI/Player/PlayLinkResolver.h"
#include "Classes/UI/Player/PlayManagerFactory.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Net/RemoteImageView.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"

namespace {
// The code of a title played or downloaded directly through its first task, without the chooser.
constexpr int kMovieSource = 2;

kes::Color grey(double level) { return {level / 255, level / 255, level / 255, 1}; }

void showWaitPrompt() {
  KesPrompt::sharedInstance().showPromptWithType(KesPromptType::Waiting, MediaPageViewController::kWaitPromptSeconds, nullptr);
}

void hideWaitPrompt() { KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting); }

// Titles with these codes go through the episode chooser for both watching and downloading.
bool hasEpisodes(int code) { return code == 3 || code == 4 || code == 5; }

// The black layer and the white frame with a copy of the picture that a
// related title zooms through.
struct ZoomLayers {
  std::shared_ptr<kes::View> black;
  std::shared_ptr<kes::View> frame;
  std::shared_ptr<kes::ImageView> picture;

  // The order of adding matters: the black layer comes first so that the frame lies above it. The
  // two alphas are the starting values, 0 and 1 for zooming in, 0.8 and 0 for zooming out; the
  // caller animates to the opposite ones.
  ZoomLayers(kes::View& over, const kes::Rect& frameRect, const kes::Image& image, const kes::Rect& pictureRect,
             double blackAlpha, double pictureAlpha) {
    black = std::make_shared<kes::View>(kes::Rect{0, 0, 1024, 768});
    black->setBackgroundColor(kes::Color::blackColor());
    black->setAlpha(blackAlpha);
    over.addSubview(black);
    frame = std::make_shared<kes::View>(frameRect);
    frame->setBackgroundColor(kes::Color::whiteColor());
    frame->layer().setBorderWidth(1);
    frame->layer().setBorderColor(kes::Color::lightGrayColor());
    frame->setAlpha(0.95);
    // Clipping cuts the picture at the frame's edge while the two move and resize at different
    // rates.
    frame->setClipsToBounds(true);
    over.addSubview(frame);
    picture = std::make_shared<kes::ImageView>(pictureRect);
    picture->setImage(image);
    picture->setAlpha(pictureAlpha);
    frame->addSubview(picture);
  }
  void remove() {
    // The picture is a subview of the frame and leaves with it.
    frame->removeFromSuperview();
    black->removeFromSuperview();
  }
};

// Falls back to the placeholder while the remote picture has not arrived, so the zoom starts with
// what the user sees.
kes::Image shownPicture(const kes::RemoteImageView& view) {
  return view.image() ? view.image() : view.placeholderImage();
}

}  // namespace

MediaPageViewController::MediaPageViewController() : mediaDistribute(std::make_shared<MeidaPageDistribute>()) {}

MediaPageViewController::~MediaPageViewController() {
  // The delegate is dropped before cancelling, so that a report caused by the cancelling cannot
  // reach a page being destroyed.
  mediaDistribute->reloadDelegate.reset();
  mediaDistribute->cancelAllRequest();
  // The resolver's callback holds the page weakly and will not find it any more, so the prompt it
  // would have hidden is hidden here.
  if (kspDistribute_ && kspDistribute_->isResolving()) hideWaitPrompt();
}

// Needs a page already owned by a shared_ptr: in the constructor or destructor shared_from_this
// would throw.
std::shared_ptr<MediaPageViewController> MediaPageViewController::self() {
  return std::static_pointer_cast<MediaPageViewController>(shared_from_this());
}

void MediaPageViewController::viewDidLoad() {
  // Set here and not in the constructor, because self() works only once a shared_ptr owns the
  // page.
  mediaDistribute->reloadDelegate = std::static_pointer_cast<UIReloadDataDelegate>(self());
  view()->setBackgroundColor(grey(204));
  if (auto main = MenuManager::sharedInstance()->mainViewController.lock()) {
    mediaPageDelegate = std::dynamic_pointer_cast<ChannelDelegate>(main);
  }
  createNavigationView();
  // Added after the top bar, so the menu button lies above it.
  createNavigationButton();
}

void MediaPageViewController::createNavigationButton() {
  navigationButton = NavigationButton::create();
  navigationButton->setSuperView(view());
  view()->addSubview(navigationButton);
}

void MediaPageViewController::createNavigationView() {
  navigationView = std::make_shared<NavigationView>("nb_bg100.png");
  navigationView->setFrame({0, 0, 1024, 46});
  navigationView->initBackButton({0, 0, 80, 46}, "nb_back.png", "nb_back_press.png");
  // The page owns the bar and the bar keeps this callback; a strong pointer in it would close a
  // circle and the page would never be freed.
  std::weak_ptr<MediaPageViewController> weakSelf = self();
  navigationView->addBackBtnTarget(weakSelf, [weakSelf](kes::Control&) {
    if (auto page = weakSelf.lock()) page->backBtnPressed();
  }, kes::ControlEventTouchUpInside);
  // Until the record arrives the title is the name the opener passed in; refreshUI sets it again.
  navigationView->setTitle(mediaName, grey(48));
  view()->addSubview(navigationView);
}

void MediaPageViewController::setParentPage(const std::shared_ptr<MediaPageViewController>& parent) {
  // currentDelegate prefers delegate to the parent, so an old one has to go. The parent is held
  // weakly because it owns this page through nextPageViewCtrl.
  delegate.reset();
  parentPage_ = parent;
}

std::shared_ptr<MediaPageViewControllerDelegate> MediaPageViewController::currentDelegate() const {
  if (delegate) return delegate;
  return parentPage_.lock();
}

void MediaPageViewController::backBtnPressed() {
  // The page does not pop itself: the opener does, and without an opener the button has no effect.
  if (auto opener = currentDelegate()) opener->didMediaPageViewControllerBackBtnClicked(*this);
}

void MediaPageViewController::viewWillAppear(bool) {
  const bool reachable = CurrentNetType::netWorkAccessable();
  // A record once loaded is kept, and coming back only refreshes the download button, as the
  // download list may have changed meanwhile. After a failed load there is no record, so appearing
  // again repeats the request. Offline the request is made with useCache.
  if (mediaEntity) {
    refreshDownloadButton();
  } else {
    loadMediaPageData(!reachable);
  }
  if (!reachable) showNoNetPromptUnlessSuppressed();
}

void MediaPageViewController::showNoNetPromptUnlessSuppressed() {
  // Despite its name, a true flag suppresses the prompt, and just once. It is set when this page
  // opens another screen, so returning offline does not show the message again.
  if (ifNeedToShowNoNet) {
    ifNeedToShowNoNet = false;
    return;
  }
  KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
}

void MediaPageViewController::loadMediaPageData(bool useCache) {
  if (mediaId.empty()) return;
  // detailLoaded takes this prompt away again, on success and on failure.
  showWaitPrompt();
  mediaDistribute->loadMediaInfoByMediaId(mediaId, useCache);
}

void MediaPageViewController::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (!entity) return;
  // A returnType of 0 means success. The entity tells only which request ended; the results
  // themselves are read from mediaDistribute.
  const bool done = entity->returnType == 0;
  switch (entity->dataType) {
    case MeidaPageDistribute::kMediaInfoType: detailLoaded(done); break;
    case MeidaPageDistribute::kDownloadInfoType:
      // Hidden before the result is looked at, so that the failure prompt does not meet the
      // waiting one.
      hideWaitPrompt();
      if (done) {
        reqDownLoadInfoEnd(std::dynamic_pointer_cast<DownloadInfoEntity>(mediaDistribute->downloadInfo),
                           mediaDistribute->taskInfo);
      } else {
        KesPrompt::sharedInstance().showPromptWithType(KesPromptType::TaskAddingFailed);
      }
      break;
    case MeidaPageDistribute::kStagePhotosType: stillsLoaded(done); break;
    case MeidaPageDistribute::kCommentsType: commentsLoaded(done); break;
    default: break;
  }
}

void MediaPageViewController::detailLoaded(bool done) {
  hideWaitPrompt();
  if (!done) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::ConnectionFailed);
    // Without a record this shows the no-network view, provided the network is really down; a
    // failure while online leaves just the prompt.
    refreshUI();
    return;
  }
  mediaEntity = mediaDistribute->mediaInfo;
  refreshUI();
  // refreshUI has to run first because it creates these cards. They are still null when the reply
  // succeeded but carried no record, hence the checks.
  if (stagephotoView) stagephotoView->beginLoading();
  if (qualityCmtView) qualityCmtView->beginLoading();
  const bool reachable = CurrentNetType::netWorkAccessable();
  // Asked for after the cards exist, since stillsLoaded and commentsLoaded ignore a reply that
  // finds no card.
  loadStillsAndComments(!reachable);
  if (reachable) savePoster();
}

void MediaPageViewController::loadStillsAndComments(bool useCache) {
  mediaDistribute->loadStagePhotosMeida(mediaId, 1, kStillsPageSize, useCache);
  mediaDistribute->loadCommentsMeida(mediaId, 1, kCommentsPageSize, useCache);
}

void MediaPageViewController::stillsLoaded(bool done) {
  if (!stagephotoView) return;
  if (done) stagePhotoEntity = mediaDistribute->statgePhotoEntity;
  // A failed or empty reply just ends the card's loading state.
  if (!done || !stagePhotoEntity || stagePhotoEntity->contentArray.empty()) {
    stagephotoView->endLoading();
    return;
  }
  const auto& all = stagePhotoEntity->contentArray;
  // The card gets at most kStillsPageSize stills, even if the reply holds more.
  std::vector<std::shared_ptr<StagePhotoContentEntity>> first(
      all.begin(), all.begin() + std::min<size_t>(all.size(), kStillsPageSize));
  stagephotoView->refreshView(first);
}

void MediaPageViewController::commentsLoaded(bool done) {
  if (!qualityCmtView) return;
  // Loading ends on failure too, before the result is checked.
  qualityCmtView->endLoading();
  if (!done) return;
  commentEntity = mediaDistribute->commentEntity;
  if (commentEntity) {
    // A reply without a count is shown as 0.
    qualityCmtView->refresh(commentEntity->contentArray, static_cast<long>(commentEntity->num.value_or(0)));
  }
}

void MediaPageViewController::refreshUI() {
  if (!mediaEntity) {
    if (!CurrentNetType::netWorkAccessable()) showNoNetworkView();
    return;
  }
  // The transparent button covers the page below the top bar and would swallow taps meant for the
  // cards, so both go before the cards are built.
  if (netNOOKView) netNOOKView->removeFromSuperview();
  if (reloadBtn) reloadBtn->removeFromSuperview();
  netNOOKView.reset();
  reloadBtn.reset();
  mediaName = mediaEntity->name;
  navigationView->setTitle(mediaName, grey(48));
  buildCards();
}

// Each card replaces the one of its kind; the comments card fills what the plot card leaves.
void MediaPageViewController::buildCards() {
  auto me = self();
  // On the first build these pointers are null. Without the removal a second build would stack new
  // cards over the old ones.
  for (kes::View* old : std::initializer_list<kes::View*>{baseInfoView.get(), stagephotoView.get(), relatedMediaView.get(),
                                                         plotSummaryView.get(), qualityCmtView.get()}) {
    if (old) old->removeFromSuperview();
  }
  baseInfoView = std::make_shared<MediaBaseInfoView>();
  baseInfoView->initWithMediaPageEntity(mediaEntity);
  baseInfoView->delegate = std::static_pointer_cast<MediaBaseInfoViewDelegate>(me);
  view()->addSubview(baseInfoView);
  // Has to follow the creation of baseInfoView, because it does nothing without that card.
  refreshDownloadButton();

  stagephotoView = std::make_shared<MediaStagePhotoView>();
  stagephotoView->init();
  stagephotoView->delegate = std::static_pointer_cast<MediaStagePhotoViewDelegate>(me);
  view()->addSubview(stagephotoView);

  relatedMediaView = std::make_shared<MediaRelatedMediaView>();
  relatedMediaView->init();
  relatedMediaView->delegate = std::static_pointer_cast<MediaRelatedMediaViewDelegate>(me);
  relatedMediaView->refresh(mediaEntity->relate_media);
  view()->addSubview(relatedMediaView);

  plotSummaryView = std::make_shared<MediaPlotSummaryView>();
  plotSummaryView->init();
  plotSummaryView->delegate = std::static_pointer_cast<MediaPlotSummaryDelegate>(me);
  plotSummaryView->refresh(mediaEntity->plots);
  view()->addSubview(plotSummaryView);

  qualityCmtView = std::make_shared<MediaQualityCommentView>();
  qualityCmtView->init();
  // Read after the plot card got its text, and passed on negated: an offset of 30 there becomes
  // -30 here, so the two cards balance each other.
  qualityCmtView->setoffsetCompareToDefaut(-plotSummaryView->offsetCompareToDefaut());
  qualityCmtView->delegate = std::static_pointer_cast<MediaQualityCommentViewDelegate>(me);
  view()->addSubview(qualityCmtView);
  // The new cards were added above the menu button, which has to come back on top.
  if (navigationButton) view()->bringSubviewToFront(navigationButton.get());
}

void MediaPageViewController::showNoNetworkView() {
  // Repeated failures offline keep the one view already shown.
  if (netNOOKView) return;
  netNOOKView = std::make_shared<MediaNetUnAccessView>();
  view()->addSubview(netNOOKView);
  // Covers the page below the top bar; a tap does nothing.
  reloadBtn = std::make_shared<kes::Button>(kes::Rect{0, 46, 1024, 768 - 46});
  reloadBtn->setBackgroundColor(kes::Color::clearColor());
  reloadBtn->addTarget(kes::ControlEventTouchUpInside, [](kes::Control&) {});
  view()->addSubview(reloadBtn);
  if (navigationButton) view()->bringSubviewToFront(navigationButton.get());   // the menu stays reachable offline
}

// True also without a record, without tasks or with an empty task list, since then nothing is left
// to add. Null tasks are skipped, and one task not in the list makes it false.
bool MediaPageViewController::isAllTasksInDownloadList() const {
  if (!mediaEntity || !mediaEntity->tasksInfo) return true;
  auto& manager = DownloadManager::sharedInstance();
  for (const auto& task : mediaEntity->tasksInfo->ksps) {
    if (task && !manager.isMovieInDownloadList(task->hashid)) return false;
  }
  return true;
}

void MediaPageViewController::refreshDownloadButton() {
  if (baseInfoView) baseInfoView->resetDownLoadBtnStatus(isAllTasksInDownloadList());
}

void MediaPageViewController::savePoster() {
  if (mediaEntity) MediaPosterFile::save(mediaEntity->picture, mediaEntity->mediaid);
}

void MediaPageViewController::didMediaBaseInfoViewWatchBtnClicked(MediaBaseInfoView&) {
  if (!mediaEntity) return;
  const int code = movieSrcTypeForMediaType(mediaEntity->mtype);
  if (hasEpisodes(code)) {
    // The first argument tells the chooser its use: 1 for watching, 2 for downloading.
    showSelectPartViewBy(1, mediaEntity);
  } else if (code == kMovieSource) {
    watchFilm();
  }
}

// The film's task plays once it has an address: its link is asked first
// when it carries none, under the wait prompt.
void MediaPageViewController::watchFilm() {
  if (!CurrentNetType::netWorkAccessable()) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
    return;
  }
  auto first = mediaEntity->tasksInfo ? mediaEntity->tasksInfo->taskAt(0) : nullptr;
  // A film without tasks also goes straight to playMedia; only a task whose link is still needed
  // takes the detour through the resolver.
  if (!first || !PlayLinkResolver::needsLink(*first)) {
    playMedia(kMovieSource, nullptr);
    return;
  }
  showWaitPrompt();
  // Created at the first need and kept by the page, so the destructor can ask whether a link is
  // still being resolved.
  if (!kspDistribute_) kspDistribute_ = std::make_shared<PlayLinkResolver>();
  std::weak_ptr<MediaPageViewController> weak = self();
  // The weak pointer lets the page be closed while the link is on its way; the answer is then
  // dropped.
  kspDistribute_->resolve(first, [weak](bool playable) { if (auto page = weak.lock()) page->linkResolved(playable); });
}

void MediaPageViewController::linkResolved(bool playable) {
  hideWaitPrompt();
  if (!mediaEntity) return;
  if (!playable) {
    PlayLinkResolver::tellFailure();
    return;
  }
  // No task is passed for a film; the link was resolved into the record's own first task, which
  // the player gets with mediaEntity.
  playMedia(movieSrcTypeForMediaType(mediaEntity->mtype), nullptr);
}

void MediaPageViewController::playMedia(int movieSrcType, const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task) {
  // The page holds the manager until didMoviePlayerExist reports its end. A code for which the
  // factory gives none starts nothing.
  playmanager = PlayManagerFactory::shareInstance().createManagerByMovieSrcType(movieSrcType);
  if (!playmanager) return;
  playmanager->setMoviePlayerDelegate(std::static_pointer_cast<MoviePlayerDelegate>(self()));
  playmanager->startPlayMediaData(mediaEntity, task);
}

void MediaPageViewController::didMoviePlayerExist(PlayManagerBase& manager, bool) {
  // The comparison keeps a late report from a replaced manager from dropping the current one.
  if (playmanager.get() == &manager) playmanager.reset();
}

void MediaPageViewController::didMediaBaseInfoViewDownLoadBtnClicked(MediaBaseInfoView&) {
  if (!mediaEntity) return;
  // Checked before type and network, so this also works offline: with nothing left to add, the tap
  // is handed to the main page instead of starting a download.
  if (isAllTasksInDownloadList()) {
    if (auto main = mediaPageDelegate.lock()) {
      main->delayForMoveDownloadRight();
    } else {
      kes::Log::format("Error occurs at: %s %d", "-[MediaPageViewController(Event) didMediaBaseInfoViewDownLoadBtnClicked:]", 180);
    }
    return;
  }
  const int code = movieSrcTypeForMediaType(mediaEntity->mtype);
  if (hasEpisodes(code)) {
    showSelectPartViewBy(2, mediaEntity);
    return;
  }
  if (code != kMovieSource) return;
  auto first = mediaEntity->tasksInfo ? mediaEntity->tasksInfo->taskAt(0) : nullptr;
  if (!first) return;
  if (!CurrentNetType::netWorkAccessable()) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
    return;
  }
  getdownloadInfo(first);
}

void MediaPageViewController::getdownloadInfo(const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task) {
  showWaitPrompt();
  // The answer comes back through ReloadDataWithType, which hides the prompt and passes info and
  // task to reqDownLoadInfoEnd.
  mediaDistribute->requestDownloadInfo(task);
}

void MediaPageViewController::reqDownLoadInfoEnd(const std::shared_ptr<DownloadInfoEntity>& info,
                                                 const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task) {
  if (!info || !task) return;
  const auto urls = info->urlList();
  if (urls.empty()) return;
  MediaBaseInfo base;
  base.mediaId = task->mid;
  base.mediaName = task->medianame;
  base.hashId = task->hashid;
  // Only the first address is used; an empty list was turned away above.
  base.downloadURL = urls.front();
  base.mediaType = mediaEntity ? mediaEntity->mtype : "";
  base.taskId = task->taskname;
  base.imageURL = mediaEntity ? mediaEntity->picture : "";
  // Bytes to units of 1024 * 1024, so 734003200 bytes give 700.
  base.mediaSize = static_cast<float>(info->sizeInBytes() / 1048576.0);
  if (DownloadManager::sharedInstance().addATask(base)) {
    refreshDownloadButton();
    // Marks the episode button remembered by mediaTaskDownloadClicked once its task is in the
    // list.
    if (chooseCollecButton) chooseCollecButton->updateBkGroundToPressed();
    return;
  }
  // When the free capacity is below the task's size, this page shows no message of its own about
  // the refusal.
  if (static_cast<double>(DiskCapacity::sharedInstance().freeLogicalCapacity()) >= base.mediaSize) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::TaskAddingFailed);
  }
}

void MediaPageViewController::mediaTaskWatchClicked(const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task) {
  // Checked before the chooser is closed, so that offline it stays open behind the prompt.
  if (!CurrentNetType::netWorkAccessable()) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
    return;
  }
  dismissButtonPress();
  if (mediaEntity) playMedia(movieSrcTypeForMediaType(mediaEntity->mtype), task);
}

void MediaPageViewController::mediaTaskDownloadClicked(const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task,
                                                       const std::shared_ptr<ChooseCollectButton>& button) {
  getdownloadInfo(task);
  // Kept until the reply, when reqDownLoadInfoEnd can mark it. The chooser stays open meanwhile.
  chooseCollecButton = button;
}

void MediaPageViewController::showSelectPartViewBy(int type, const std::shared_ptr<MediaPageEntity>& media) {
  if (!media) return;
  std::weak_ptr<MediaPageViewController> weakSelf = self();
  // The dimming layer is a button over the whole page, so a tap beside the chooser closes it. It
  // starts at alpha 0 and fades to 0.7.
  dismissButton = std::make_shared<kes::Button>(view()->bounds());
  dismissButton->setBackgroundColor(grey(31));
  dismissButton->setAlpha(0);
  dismissButton->addTarget(weakSelf, kes::ControlEventTouchUpInside, [weakSelf](kes::Control&) {
    if (auto page = weakSelf.lock()) page->dismissButtonPress();
  });
  view()->addSubview(dismissButton);
  // The animation gets its own reference, independent of the member, which dismissButtonPress
  // resets.
  auto dimming = dismissButton;
  kes::View::animate(0.3, [dimming] { dimming->setAlpha(0.7); });

  std::vector<std::shared_ptr<MediaPageTaskBaseInfoEntity>> tasks;
  if (media->tasksInfo) tasks = media->tasksInfo->ksps;
  if (chooseCollectView) chooseCollectView->removeFromSuperview();
  chooseCollectView = std::make_shared<ChooseCollectView>();
  // A title without tasks opens the chooser with an empty list and the number 0. The values are
  // set before createSubViews is called.
  chooseCollectView->setDatas(tasks);
  chooseCollectView->setLabelNum(static_cast<int>(tasks.size()));
  chooseCollectView->setType(type);
  chooseCollectView->setChannel(media->mtype);
  chooseCollectView->setUinfo(media->tasksInfo ? media->tasksInfo->uinfo : "");
  chooseCollectView->setMediaViewDelegate(std::static_pointer_cast<ChooseCollectViewDelegate>(self()));
  chooseCollectView->createSubViews();
  // Added after the dimming layer, so the chooser lies above it and gets its own taps.
  view()->addSubview(chooseCollectView);
}

void MediaPageViewController::dismissButtonPress() {
  if (dismissButton) {
    auto dimming = dismissButton;
    // The member is cleared at once and the local copy finishes the fade, so a second call during
    // the 0.3 seconds finds nothing to close. The layer leaves the page when the fade ends.
    dismissButton.reset();
    kes::View::animate(0.3, [dimming] { dimming->setAlpha(0); }, [dimming](bool) { dimming->removeFromSuperview(); });
  }
  if (chooseCollectView) {
    chooseCollectView->moveNewLayoutDown();
    chooseCollectView.reset();
  }
}

void MediaPageViewController::pushSubScreen(const std::shared_ptr<kes::ViewController>& screen) {
  // This page will appear again when the screen is closed, and that return should not repeat the
  // no-network prompt.
  ifNeedToShowNoNet = true;
  if (auto* navigation = navigationController()) navigation->pushViewController(screen, true);
}

void MediaPageViewController::didMediaStagePhotoViewClicked(MediaStagePhotoView&) {
  // The check that the count is above 0 also makes sure it is present, which the dereference below
  // relies on. It is the reply's own count, not the number of stills shown on the card.
  if (!stagePhotoEntity || !mediaEntity || stagePhotoEntity->num.value_or(0) <= 0) return;
  auto photos = std::make_shared<PhotoViewController>(static_cast<int>(*stagePhotoEntity->num), mediaEntity->name,
                                                      mediaEntity->mid);
  photos->pressBackSel = [] {};
  photos->view()->setFrame(view()->bounds());
  pushSubScreen(photos);
}

void MediaPageViewController::didMediaPlotSummaryViewClicked(MediaPlotSummaryView&) {
  if (!mediaEntity || mediaEntity->plots.empty()) return;
  auto plot = std::make_shared<PoltSummaryViewController>();
  plot->setMediaEntity(mediaEntity);
  pushSubScreen(plot);
}

void MediaPageViewController::didMeiaQualityCommentViewMoreCommentClicked(MediaQualityCommentView&) {
  auto comments = std::make_shared<CommentViewController>();
  comments->setMediadName(mediaName);
  comments->setMediaId(mediaId);
  // Before the comments have arrived the screen opens with the count 0; otherwise it starts from
  // the entity already loaded here.
  comments->setNum(commentEntity ? static_cast<int>(commentEntity->num.value_or(0)) : 0);
  comments->addCommentData(commentEntity);
  pushSubScreen(comments);
}

// The clicked picture's place in this page's coordinates, worked out on each call so that the zoom
// back follows the picture if it moved. Without a remembered picture the rectangle is empty.
kes::Rect MediaPageViewController::relatedPictureFrame() {
  if (!nextPageViewCtrlRelatedView) return {};
  return nextPageViewCtrlRelatedView->convertRectToView(nextPageViewCtrlRelatedView->bounds(), view().get());
}

void MediaPageViewController::didMediaRelatedMediaView(MediaRelatedMediaView&, const std::shared_ptr<kes::RemoteImageView>& meidaView,
                                                       const std::shared_ptr<RelatedMediaItemEntity>& mediaClicked) {
  if (!meidaView || !mediaClicked) return;
  ifNeedToShowNoNet = true;
  // Remembered first because relatedPictureFrame measures this view, and kept for the zoom back.
  nextPageViewCtrlRelatedView = meidaView;
  const kes::Rect place = relatedPictureFrame();
  auto zoom = std::make_shared<ZoomLayers>(*view(), place, shownPicture(*meidaView),
                                           kes::Rect{0, 0, place.width(), place.height()}, 0, 1);
  std::weak_ptr<MediaPageViewController> weakSelf = self();
  kes::View::animate(kRelatedZoomInSeconds, [zoom, place] {
    // The frame grows from the picture's place to the full screen while the copy keeps its size,
    // moves to 25, 66 and fades out. didMediaPageViewControllerBackBtnClicked starts from these
    // same end values, so change both together.
    zoom->frame->setFrame({0, 0, 1024, 768});
    zoom->picture->setFrame({25, 66, place.width(), place.height()});
    zoom->picture->setAlpha(0);
    zoom->black->setAlpha(0.8);
  }, [zoom, weakSelf, mediaClicked](bool) {
    zoom->remove();
    // The new page is pushed once the zoom is over, and without an animation of its own, because
    // the white frame has already filled the screen.
    if (auto page = weakSelf.lock()) page->openRelatedPage(mediaClicked);
  });
}

// At most two detail pages stand on the stack: the one opened from outside
// and the latest related one.
void MediaPageViewController::openRelatedPage(const std::shared_ptr<RelatedMediaItemEntity>& item) {
  auto next = std::make_shared<MediaPageViewController>();
  next->setMediaId(item->mid);
  next->setMediaName(item->name_cn);
  auto parent = parentPage_.lock();
  auto* navigation = navigationController();
  if (!navigation) return;
  // A parent means that this page is itself a related one and gives up its place. If A opened B
  // and B opens C, B is popped, C is pushed, and A becomes the parent of C.
  if (parent) {
    // The parent must know the new page, as it answers the back button only of the page stored
    // here. It also takes over the picture, which its zoom back reads.
    parent->nextPageViewCtrl = next;
    parent->nextPageViewCtrlRelatedView = nextPageViewCtrlRelatedView;
    next->setParentPage(parent);
    auto keep = self();   // popping drops the stack's reference to this page
    navigation->popViewControllerAnimated(false);
    navigation->pushViewController(next, false);
    return;
  }
  // This page owns the next one, while the next one knows this page only weakly, so the two do not
  // keep each other alive.
  nextPageViewCtrl = next;
  next->setParentPage(self());
  navigation->pushViewController(next, false);
}

void MediaPageViewController::didMediaPageViewControllerBackBtnClicked(MediaPageViewController& page) {
  // Ignores a page that is not the one opened last, so a replaced page cannot pop the stack.
  if (!nextPageViewCtrl || nextPageViewCtrl.get() != &page) return;
  // The stack lets go of the page here, but nextPageViewCtrl still holds it, so the page whose
  // button is being handled stays alive.
  if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(false);
  const kes::Rect place = relatedPictureFrame();
  const kes::Image image = nextPageViewCtrlRelatedView ? shownPicture(*nextPageViewCtrlRelatedView) : kes::Image();
  // Starts as the zoom in ended, with a full white frame, black at 0.8 and the picture invisible
  // at 25, 66, so the change of pages is covered before the frame shrinks.
  auto zoom = std::make_shared<ZoomLayers>(*view(), kes::Rect{0, 0, 1024, 768}, image,
                                           kes::Rect{25, 66, place.width(), place.height()}, 0.8, 0);
  std::weak_ptr<MediaPageViewController> weakSelf = self();
  kes::View::animate(kRelatedZoomOutSeconds, [zoom, place] {
    zoom->frame->setFrame(place);
    zoom->picture->setFrame({0, 0, place.width(), place.height()});
    zoom->picture->setAlpha(1);
    zoom->black->setAlpha(0);
  }, [zoom, weakSelf](bool) {
    zoom->remove();
    if (auto parent = weakSelf.lock()) {
      // Released only when the zoom is over; this normally frees the closed page.
      parent->nextPageViewCtrl.reset();
      parent->nextPageViewCtrlRelatedView.reset();
    }
  });
}
