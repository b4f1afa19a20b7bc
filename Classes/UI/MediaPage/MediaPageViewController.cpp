#include "Classes/UI/MediaPage/MediaPageViewController.h"

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Download/DiskCapacity.h"
#include "Classes/Download/DownloadInfoEntity.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/Download/MediaBaseInfo.h"
#include "Classes/UI/Common/KesPrompt.h"
#include "Classes/UI/Common/NavigationView.h"
#include "Classes/UI/MainView/ChannelDelegate.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MediaPage/MediaBaseInfoView.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/MediaPage/MediaPosterFile.h"
#include "Classes/UI/MediaPage/MeidaPageDistribute.h"
#include "Classes/UI/Player/KspDistribute.h"
#include "Classes/UI/Player/KspEntity.h"
#include "Classes/UI/Player/PlayManagerFactory.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/Control.h"

namespace {

constexpr unsigned kWaitPrompt = 0;
constexpr unsigned kNoNetworkPrompt = 2;
constexpr unsigned kNoDataPrompt = 3;
constexpr unsigned kTaskAddingFailedPrompt = 7;
constexpr int kMovieSource = 2;

kes::Color grey(double level) { return {level / 255, level / 255, level / 255, 1}; }

void showWaitPrompt() {
  KesPrompt::sharedInstance().showPromptWithType(kWaitPrompt, MediaPageViewController::kWaitPromptSeconds, nullptr);
}

void hideWaitPrompt() { KesPrompt::sharedInstance().hidePromptWithType(kWaitPrompt); }

}  // namespace

MediaPageViewController::MediaPageViewController() : mediaDistribute(std::make_shared<MeidaPageDistribute>()) {}

MediaPageViewController::~MediaPageViewController() {
  mediaDistribute->reloadDelegate.reset();
  mediaDistribute->cancelAllRequest();
  if (kspDistribute_) {
    kspDistribute_->reloadDelegate.reset();
    kspDistribute_->cancelAllRequest();
  }
}

std::shared_ptr<MediaPageViewController> MediaPageViewController::self() {
  return std::static_pointer_cast<MediaPageViewController>(shared_from_this());
}

void MediaPageViewController::viewDidLoad() {
  mediaDistribute->reloadDelegate = std::static_pointer_cast<UIReloadDataDelegate>(self());
  view()->setBackgroundColor(grey(204));
  if (auto main = MenuManager::sharedInstance()->mainViewController.lock()) {
    mediaPageDelegate = std::dynamic_pointer_cast<ChannelDelegate>(main);
  }
  createNavigationView();
}

void MediaPageViewController::createNavigationView() {
  navigationView = std::make_shared<NavigationView>("nb_bg100.png");
  navigationView->setFrame({0, 0, 1024, 46});
  navigationView->initBackButton({0, 0, 80, 46}, "nb_back.png", "nb_back_press.png");
  std::weak_ptr<MediaPageViewController> weakSelf = self();
  navigationView->addBackBtnTarget(weakSelf, [weakSelf](kes::Control&) {
    if (auto page = weakSelf.lock()) page->backBtnPressed();
  }, kes::ControlEventTouchUpInside);
  navigationView->setTitle(mediaName, grey(48));
  view()->addSubview(navigationView);
}

void MediaPageViewController::backBtnPressed() {
  if (auto opener = delegate) opener->didMediaPageViewControllerBackBtnClicked(*this);
}

void MediaPageViewController::viewWillAppear(bool) {
  const bool reachable = CurrentNetType::netWorkAccessable();
  if (mediaEntity) {
    refreshDownloadButton();
  } else {
    loadMediaPageData(!reachable);
  }
  if (!reachable) showNoNetPromptUnlessSuppressed();
}

void MediaPageViewController::showNoNetPromptUnlessSuppressed() {
  if (ifNeedToShowNoNet) {
    ifNeedToShowNoNet = false;
    return;
  }
  KesPrompt::sharedInstance().showPromptWithType(kNoNetworkPrompt);
}

void MediaPageViewController::loadMediaPageData(bool useCache) {
  if (mediaId.empty()) return;
  showWaitPrompt();
  mediaDistribute->loadMediaInfoByMediaId(mediaId, useCache);
}

void MediaPageViewController::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (!entity) return;
  const bool done = entity->returnType == 0;
  switch (entity->dataType) {
    case MeidaPageDistribute::kMediaInfoType: detailLoaded(done); break;
    case MeidaPageDistribute::kDownloadInfoType:
      hideWaitPrompt();
      if (done) {
        reqDownLoadInfoEnd(std::dynamic_pointer_cast<DownloadInfoEntity>(mediaDistribute->downloadInfo),
                           mediaDistribute->taskInfo);
      } else {
        KesPrompt::sharedInstance().showPromptWithType(kTaskAddingFailedPrompt);
      }
      break;
    case KspDistribute::kRequestType: linkResolved(done); break;
    default: break;
  }
}

void MediaPageViewController::detailLoaded(bool done) {
  hideWaitPrompt();
  if (!done) {
    KesPrompt::sharedInstance().showPromptWithType(kNoDataPrompt);
    refreshUI();
    return;
  }
  mediaEntity = mediaDistribute->mediaInfo;
  refreshUI();
  if (CurrentNetType::netWorkAccessable()) savePoster();
}

void MediaPageViewController::refreshUI() {
  if (!mediaEntity) return;
  mediaName = mediaEntity->name;
  navigationView->setTitle(mediaName, grey(48));
  if (baseInfoView) baseInfoView->removeFromSuperview();
  baseInfoView = std::make_shared<MediaBaseInfoView>();
  baseInfoView->initWithMediaPageEntity(mediaEntity);
  baseInfoView->delegate = std::static_pointer_cast<MediaBaseInfoViewDelegate>(self());
  view()->addSubview(baseInfoView);
  refreshDownloadButton();
}

bool MediaPageViewController::isAllTasksInDownloadList() const {
  if (!mediaEntity || !mediaEntity->tasksInfo) return true;
  auto& manager = DownloadManager::sharedInstance();
  for (const auto& entry : mediaEntity->tasksInfo->ksps) {
    auto task = std::dynamic_pointer_cast<MediaPageTaskBaseInfoEntity>(entry);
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
  if (code == kMovieSource) watchFilm();
}

void MediaPageViewController::watchFilm() {
  if (!CurrentNetType::netWorkAccessable()) {
    KesPrompt::sharedInstance().showPromptWithType(kNoNetworkPrompt);
    return;
  }
  auto first = mediaEntity->tasksInfo ? mediaEntity->tasksInfo->taskAt(0) : nullptr;
  if (first && first->purl.empty() && first->mpurl.empty() && !first->ksp.empty()) {
    showWaitPrompt();
    if (kspDistribute_) kspDistribute_->cancelAllRequest();
    kspDistribute_ = std::make_shared<KspDistribute>();
    kspDistribute_->reloadDelegate = std::static_pointer_cast<UIReloadDataDelegate>(self());
    kspDistribute_->loadKspData(first->ksp);
    return;
  }
  playMedia(kMovieSource, nullptr);
}

void MediaPageViewController::linkResolved(bool done) {
  hideWaitPrompt();
  if (!done || !kspDistribute_ || !kspDistribute_->kspEntity || !mediaEntity) return;
  auto address = kspDistribute_->kspEntity->firstUrl();
  auto first = mediaEntity->tasksInfo ? mediaEntity->tasksInfo->taskAt(0) : nullptr;
  if (!address || !first) return;
  first->purl = *address;
  playMedia(movieSrcTypeForMediaType(mediaEntity->mtype), nullptr);
}

void MediaPageViewController::playMedia(int movieSrcType, const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task) {
  playmanager = PlayManagerFactory::shareInstance().createManagerByMovieSrcType(movieSrcType);
  if (!playmanager) return;
  playmanager->setMoviePlayerDelegate(std::static_pointer_cast<MoviePlayerDelegate>(self()));
  playmanager->startPlayMediaData(mediaEntity, task);
}

void MediaPageViewController::didMoviePlayerExist(PlayManagerBase& manager, bool) {
  if (playmanager.get() == &manager) playmanager.reset();
}

void MediaPageViewController::didMediaBaseInfoViewDownLoadBtnClicked(MediaBaseInfoView&) {
  if (!mediaEntity) return;
  if (isAllTasksInDownloadList()) {
    if (auto main = mediaPageDelegate.lock()) {
      main->delayForMoveDownloadRight();
    } else {
      kes::Log::format("Error occurs at: %s %d", "-[MediaPageViewController(Event) didMediaBaseInfoViewDownLoadBtnClicked:]", 180);
    }
    return;
  }
  const int code = movieSrcTypeForMediaType(mediaEntity->mtype);
  if (code != kMovieSource) return;
  auto first = mediaEntity->tasksInfo ? mediaEntity->tasksInfo->taskAt(0) : nullptr;
  if (!first) return;
  if (!CurrentNetType::netWorkAccessable()) {
    KesPrompt::sharedInstance().showPromptWithType(kNoNetworkPrompt);
    return;
  }
  getdownloadInfo(first);
}

void MediaPageViewController::getdownloadInfo(const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task) {
  showWaitPrompt();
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
  base.downloadURL = urls.front();
  base.mediaType = mediaEntity ? mediaEntity->mtype : "";
  base.taskId = task->taskname;
  base.imageURL = mediaEntity ? mediaEntity->picture : "";
  base.mediaSize = static_cast<float>(info->sizeInBytes() / 1048576.0);
  if (DownloadManager::sharedInstance().addATask(base)) {
    refreshDownloadButton();
    return;
  }
  if (static_cast<double>(DiskCapacity::sharedInstance().freeLogicalCapacity()) >= base.mediaSize) {
    KesPrompt::sharedInstance().showPromptWithType(kTaskAddingFailedPrompt);
  }
}
