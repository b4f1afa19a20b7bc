/*
 * Carries one play from showing the player to closing it, with an advert before the movie when one
 * is wanted. After startPlayMediaData has shown the player, playAdvt either calls playMovie
 * directly or requests an advert and gets there through didDownloadDirctionalFinished or
 * playComplete. playWrappedTask hands over the task in movieDataWapper, resolving its link first
 * if needed. playFinish ends the play, and closed_ makes it do so once. A shared_ptr must own the
 * manager, as the asynchronous steps use shared_from_this.
 */
#include "Classes/UI/Player/PlayManagerBase.h"

#include <algorithm>

#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/Player/ADPublishEntity.h"
#include "Classes/UI/Player/AdMaterialPlayInfo.h"
#include "Classes/UI/Player/AdvtManager.h"
#include "Classes/UI/Player/DBServicePlayHistory.h"
#include "Classes/UI/Player/MoviePlayerView.h"
#include "Classes/UI/Player/PlayData.h"
#include "Classes/UI/Player/PlayLinkResolver.h"
#include "Classes/UI/Player/PlayerUtil.h"
#include "Classes/UI/Player/PlayerIndicatorView.h"
#include "Classes/UI/Player/PlayerViewController.h"
#include "Classes/UI/Player/RedirectConfigPlayEntity.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Window.h"

namespace {

// Made on first use and never destroyed, so it can still be used while the program's other statics
// are torn down.
std::vector<PlayManagerBase::PlayCall>& calls() {
  static auto* shared = new std::vector<PlayManagerBase::PlayCall>();
  return *shared;
}

std::weak_ptr<LimitBandWidthDelegate>& defaultLimit() {
  static auto* shared = new std::weak_ptr<LimitBandWidthDelegate>();
  return *shared;
}

std::string joined(const std::vector<std::string>& urls) {
  std::string text;
  for (const auto& url : urls) text += (text.empty() ? "" : " ") + url;
  return text;
}

// Null when the application, its delegate or the window is absent; uiInit then presents nothing.
kes::ViewController* rootController() {
  auto* app = kes::Application::sharedApplication();
  if (!app || !app->delegate()) return nullptr;
  kes::Window* window = app->delegate()->window();
  return window ? window->rootViewController().get() : nullptr;
}

}  // namespace

const std::vector<PlayManagerBase::PlayCall>& PlayManagerBase::recordedCalls() { return calls(); }

void PlayManagerBase::clearRecordedCalls() { calls().clear(); }

void PlayManagerBase::record(PlayCall call) {
  // Logged before the move below, which leaves the call's strings unspecified.
  kes::Log::line("PlayManager: " + call.operation + " type=" + std::to_string(call.movieSrcType) +
                 " media=" + call.mediaId + " task=" + call.taskHashId + " urls=" + joined(call.urls));
  calls().push_back(std::move(call));
}

// purl wins over mpurl; the result is empty only when both are.
std::string PlayManagerBase::playAddressOf(const MediaPageTaskBaseInfoEntity& task) {
  return task.purl.empty() ? task.mpurl : task.purl;
}

// Each manager copies this in its constructor, so a change reaches only managers made later.
void PlayManagerBase::setDefaultLimitBandWidthDelegate(std::weak_ptr<LimitBandWidthDelegate> delegate) {
  defaultLimit() = std::move(delegate);
}

PlayManagerBase::PlayManagerBase() {
  kes::Log::line("PlayManager: made");
  playerViewController = std::make_shared<PlayerViewController>();
  auto view = MoviePlayerView::create();
  playerViewController->setView(view);
  delegatePlayer = view;
  // The view gets a plain pointer to this manager, as no shared_ptr owns it yet; removeManager in
  // playFinish and the destructor takes it back.
  delegatePlayer->registerManager(this);
  limitBandWidth_ = defaultLimit();
  advtmanager = std::make_shared<AdvtManager>();
}

PlayManagerBase::~PlayManagerBase() {
  if (delegatePlayer) delegatePlayer->removeManager();
  // Does nothing if playFinish has already lifted the limit; it matters for a manager dropped
  // without closing.
  limitBandWidth(false);
}

// The cast holds because the constructor puts a MoviePlayerView into delegatePlayer; keep it so if
// that is ever replaced.
MoviePlayerView* PlayManagerBase::playerView() const { return static_cast<MoviePlayerView*>(delegatePlayer.get()); }

bool PlayManagerBase::startPlayMediaData(std::shared_ptr<MediaPageEntity> media,
                                         std::shared_ptr<MediaPageTaskBaseInfoEntity> curTaskData) {
  if (!media) return false;
  mediaEntity = media;
  PlayCall call{"startPlayMediaData", movieSrcType, media->mediaid, media->name, "", {}};
  auto task = curTaskData;
  // The first task stands in only to record an address; the recorded hash stays empty when the
  // caller named no task.
  if (!task && media->tasksInfo) task = media->tasksInfo->taskAt(0);
  if (curTaskData) call.taskHashId = curTaskData->hashid;
  if (task && !playAddressOf(*task).empty()) call.urls.push_back(playAddressOf(*task));
  record(std::move(call));
  uiInit();
  return true;
}

bool PlayManagerBase::startPlayWithMediaId(const std::string& mediaId, const std::string& mediaName,
                                           const std::vector<std::string>& urls) {
  return false;
}

void PlayManagerBase::exitPlay() {
  if (closed_) return;
  record({"exitPlay", movieSrcType, mediaEntity ? mediaEntity->mediaid : "", "", "", {}});
  if (delegatePlayer) {
    delegatePlayer->playFinish();   // ends in playFinish() below
  } else {
    playFinish();
  }
}

void PlayManagerBase::uiInit() {
  auto* app = kes::Application::sharedApplication();
  // Read before the player is presented, so that playFinish can put the bar back as it was.
  statusBarStatus = app && app->isStatusBarHidden();
  if (auto* root = rootController()) {
    root->presentModalViewController(playerViewController, false);
    // Remembered so that playFinish dismisses only what was really presented.
    presented_ = true;
  }
  if (auto* bar = delegatePlayer->getPlayerBarCtl()) {
    bar->playButton->setEnabled(false);
    bar->playPauseButton->setEnabled(false);
  }
  // Paired with the false in playFinish; a play that never gets there leaves it on.
  KesPrompt::sharedInstance().setPlayingNoDisturbing(true);
}

void PlayManagerBase::playAdvt() {
  cancelLoadAdvtPolicy();
  auto switches = advtmanager->getDirctionalData();
  const bool local = movieDataWapper && movieDataWapper->movieSrcType == MovieTaskLocal;
  // An advert needs a wrapped task, fp_switch, the switch for the source (b_local_ad or
  // b_buffer_ad) and an fp_force_time above 0. If one is missing the movie starts at once.
  const bool wanted = movieDataWapper && switches && switches->fp_switch &&
                      (local ? switches->b_local_ad : switches->b_buffer_ad) && switches->fp_force_time > 0;
  if (!wanted) {
    playMovie();
    return;
  }
  // Raised before the request, because an answer that finds it down is dropped.
  isReqAdvtPolicy = true;
  delegatePlayer->forceShowControlBar(false);
  delegatePlayer->fourceShowIndicator(local ? PlayerIndicatorLoading : PlayerIndicatorBuffering);
  advtmanager->delegate = std::static_pointer_cast<DownloadDirctionalFinished>(shared_from_this());
  advtmanager->downloadDirctionalDataWithPlaySrcType(movieDataWapper->movieSrcType, mediaId());
}

void PlayManagerBase::cancelLoadAdvtPolicy() {
  if (!isReqAdvtPolicy) return;
  // Lowered before the cancel, so an answer arriving during it no longer counts.
  isReqAdvtPolicy = false;
  advtmanager->cancelDownloadDirctionalData();
}

void PlayManagerBase::didDownloadDirctionalFinished(std::shared_ptr<ADPublishEntity> entity) {
  if (!isReqAdvtPolicy) return;   // given up meanwhile
  isReqAdvtPolicy = false;
  if (closed_) return;
  delegatePlayer->fourceHiddenIndicator();
  if (auto advert = chooseAdvert(entity)) {
    // Tells playComplete that the next end is the advert's and not the movie's.
    isAdvtPlaying = true;
    delegatePlayer->startPlay(advert);
    return;
  }
  playMovie();
}

// Takes the first unit whose material is known and of a recognised type, and returns null if there
// is none. Once such a unit is found, a time of 0 or less ends the search; later units are not
// tried.
std::shared_ptr<PlayData> PlayManagerBase::chooseAdvert(const std::shared_ptr<ADPublishEntity>& delivery) {
  auto switches = advtmanager->getDirctionalData();
  if (!delivery || !switches) return nullptr;
  const auto& list = delivery->adPublishUnitList;
  for (size_t i = 0; i < list.size(); ++i) {
    auto unit = delivery->unitAt(int(i));
    auto material = unit ? advtmanager->adMaterialInfoWithUrl(unit->materialUrl) : nullptr;
    if (!material || PlayAdvtData::advtTypeOfPath(material->savingPath) == PlayAdvtUnknown) continue;
    const int unitTime = unit->wholePlayTime();
    if (material->time <= 0 || unitTime <= 0) return nullptr;
    // The shortest of the three limits holds: 15, 30 and 20 seconds give 15.
    const double duration = std::min({switches->fp_force_time, material->time, double(unitTime)});
    auto wrapper = ADPublishEntityWrapper::wrapperWithPublishEntity(delivery, int(i));
    return PlayData::playDataWithType(PlayDataAdvt, PlayAdvtData::playAdvtDataWithMaterial(material, wrapper, duration));
  }
  return nullptr;
}

// Marks that the play got as far as its movie; playFinish passes this on as mediaPlayed. An
// override has to call it, as PlayLocalMovieManager does.
void PlayManagerBase::playMovie() { isMediaPlayed = true; }

std::shared_ptr<PlayMovieData> PlayManagerBase::movieDataOfWrappedTask() {
  if (!movieDataWapper || !movieDataWapper->movieTaskEntity) return nullptr;
  const auto& task = *movieDataWapper->movieTaskEntity;
  const double position = double(DBServicePlayHistory::sharedInstance().queryPlayedPosition(task.hashid));
  if (movieDataWapper->movieSrcType == MovieTaskLocal) {
    const auto local = PlayerUtil::getLoacalMediaAddr(task.hashid);
    // Without a local address the path is empty, which handMovieToPlayer turns into a failed
    // start.
    return PlayMovieData::playMovieDataWithSrcPath(local.value_or(""), position, false, PlayMovieOnDemand,
                                                   PlayMovieLocalServer);
  }
  // Building remote data also switches the bandwidth limit on, so call this only when the movie is
  // about to be handed over.
  limitBandWidth(true);
  return PlayMovieData::playMovieDataWithSrcPath(playAddressOf(task), position, true, PlayMovieOnDemand,
                                                 PlayMovieRemote);
}

void PlayManagerBase::handMovieToPlayer(std::shared_ptr<PlayMovieData> movie) {
  if (!delegatePlayer) return;
  if (!movie || movie->movieSrcPath.empty()) {   // nothing plays an empty address
    playerView()->playFailedBeforeStart();
    return;
  }
  delegatePlayer->startPlay(PlayData::playDataWithType(PlayDataMovie, movie));
}

// Local tasks and those with an address go straight to the player. The others wait under the
// buffering indicator for their link, and an earlier resolution still open is dropped first.
void PlayManagerBase::playWrappedTask() {
  cancelLinkResolution();
  auto task = movieDataWapper ? movieDataWapper->movieTaskEntity : nullptr;
  if (!task || movieDataWapper->movieSrcType == MovieTaskLocal || !PlayLinkResolver::needsLink(*task)) {
    handMovieToPlayer(movieDataOfWrappedTask());
    return;
  }
  delegatePlayer->fourceShowIndicator(PlayerIndicatorBuffering);
  linkResolver_ = std::make_shared<PlayLinkResolver>();
  // The manager owns the resolver and the resolver its callback, so a strong pointer here would
  // keep the manager alive in a circle.
  std::weak_ptr<PlayManagerBase> weak = shared_from_this();
  linkResolver_->resolve(task, [weak, task](bool playable) {
    auto manager = weak.lock();
    // The tasks are compared by pointer: if another one was wrapped while the link was asked, this
    // answer belongs to a play nobody waits for.
    const bool stillWanted = manager && !manager->closed_ && manager->movieDataWapper &&
                             manager->movieDataWapper->movieTaskEntity == task;
    if (!stillWanted) return;
    manager->delegatePlayer->fourceHiddenIndicator();
    if (!playable) {
      manager->playerView()->playFailedBeforeStart();
      return;
    }
    // The resolver wrote the address into this same task object, so the data built now carries it.
    manager->handMovieToPlayer(manager->movieDataOfWrappedTask());
  });
}

void PlayManagerBase::cancelLinkResolution() {
  if (linkResolver_) linkResolver_->cancel();
  linkResolver_.reset();
}

void PlayManagerBase::setPrevNextEnabled(bool previous, bool next) {
  if (auto* bar = delegatePlayer ? delegatePlayer->getPlayerBarCtl() : nullptr) {
    bar->previousButton->setEnabled(previous);
    bar->nextButton->setEnabled(next);
  }
}

void PlayManagerBase::limitBandWidth(bool on) {
  // Acts only on a change, so the delegate hears one reset for each limit however many paths ask
  // for it.
  if (on == limited_) return;
  limited_ = on;
  if (auto limit = limitBandWidth_.lock()) {
    if (on) {
      limit->limitBandWidthWhenPlayRemote();
    } else {
      limit->resetBandWidthWhenPlayRemoteCompleted();
    }
  }
}

// The end of an advert leads on to the movie; the end of the movie closes the player.
void PlayManagerBase::playComplete() {
  if (isAdvtPlaying) {
    isAdvtPlaying = false;
    delegatePlayer->stopCurentPlay();
    playMovie();
    return;
  }
  delegatePlayer->playFinish();
}

void PlayManagerBase::playFinish() {
  if (closed_) return;
  // Set before the steps below, which call out to other objects and could lead back here.
  closed_ = true;
  auto keep = shared_from_this();   // the delegate drops the manager while it is told
  limitBandWidth(false);
  if (auto* app = kes::Application::sharedApplication()) app->setStatusBarHidden(statusBarStatus);
  if (presented_) {
    presented_ = false;
    if (auto* presenting = playerViewController->presentingViewController())
      presenting->dismissModalViewControllerAnimated(false);
  }
  cancelLoadAdvtPolicy();
  cancelLinkResolution();
  // Told after the player is dismissed and open requests are cancelled, so the listener can start
  // another play without this one's answers getting in.
  if (auto delegate = moviePlayerDelegate()) delegate->didMoviePlayerExist(*this, isMediaPlayed);
  if (delegatePlayer) delegatePlayer->removeManager();
  KesPrompt::sharedInstance().setPlayingNoDisturbing(false);
}

// Records the play with its title, position and current time. Without a title or a wrapped task
// nothing is written, and a failed write is only logged.
void PlayManagerBase::savePlayPos(double seconds) {
  if (!mediaEntity || !movieDataWapper || !movieDataWapper->movieTaskEntity) return;
  const std::string& hash = movieDataWapper->movieTaskEntity->hashid;
  if (!DBServicePlayHistory::sharedInstance().recordPlay(*mediaEntity, hash, seconds, PlayerUtil::getCurrentTime()))
    kes::Log::line("The play of " + hash + " was not recorded");
}

std::optional<std::string> PlayManagerBase::mediaTaskHashId() {
  if (!movieDataWapper || !movieDataWapper->movieTaskEntity) return std::nullopt;
  return movieDataWapper->movieTaskEntity->hashid;
}

// Taken from the wrapped task's mid, not from mediaEntity, and empty while no task is wrapped.
std::string PlayManagerBase::mediaId() {
  if (!movieDataWapper || !movieDataWapper->movieTaskEntity) return "";
  return movieDataWapper->movieTaskEntity->mid;
}

// With no wrapped task this passes on nullopt in place of a hash, as does the stop below.
bool PlayManagerBase::startLocalHttpServer() { return PlayerUtil::startLocalHttpServer(mediaTaskHashId()); }

bool PlayManagerBase::stopLocalHttpServer() { return PlayerUtil::stopLocalHttpServer(mediaTaskHashId()); }
