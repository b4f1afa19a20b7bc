/*
 * Walks a task list by index. Each episode enters through playAdvt(), which wraps its task and
 * goes on to a pre-roll or straight to playMovie(). The end of a stream arrives in playComplete(),
 * which moves from advert to episode or from episode to the next, while button presses only move
 * the index and arm a timer that ends in changeTV().
 */
#include "Classes/UI/Player/PlayTvManager.h"

#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/Player/AdvtManager.h"
#include "Classes/UI/Player/PlayerUtil.h"
#include "Classes/UI/Player/RedirectConfigPlayEntity.h"
#include "Platform/Foundation/RunLoop.h"

PlayTvManager::~PlayTvManager() { stopChangeTimer(); }

int PlayTvManager::lastIndex() const {
  // Cast before subtracting, so an empty list gives -1 and not a wrapped size; no index is then in
  // range.
  return mediaEntity && mediaEntity->tasksInfo ? int(mediaEntity->tasksInfo->ksps.size()) - 1 : -1;
}

std::shared_ptr<MediaPageTaskBaseInfoEntity> PlayTvManager::taskAtIndex() const {
  if (index < 0 || index > lastIndex()) return nullptr;
  return mediaEntity->tasksInfo->taskAt(size_t(index));
}

bool PlayTvManager::startPlayMediaData(std::shared_ptr<MediaPageEntity> media,
                                       std::shared_ptr<MediaPageTaskBaseInfoEntity> curTaskData) {
  if (!media || !curTaskData || !media->tasksInfo || media->tasksInfo->ksps.empty()) return false;
  const auto& list = media->tasksInfo->ksps;
  int found = -1;
  for (size_t i = 0; i < list.size(); ++i)   // the very record of the list, not an equal copy
    if (list[i].get() == static_cast<EntityBase*>(curTaskData.get())) found = int(i);
  if (found < 0) return false;
  // Set only once the record is found, so a refused start leaves the index alone.
  index = found;
  PlayManagerBase::startPlayMediaData(media, curTaskData);
  isFirstMovie = true;
  playAdvt();
  return true;
}

void PlayTvManager::wrapTaskAtIndex() {
  auto task = taskAtIndex();
  if (!task) return;
  const bool local = PlayerUtil::isMediaDownLoadCompleted(task->hashid);
  movieDataWapper = MovieTaskDataWrapper::wrapperWithMovieTaskData(task, local ? MovieTaskLocal : MovieTaskRemote);
  setBtnsState();
  delegatePlayer->setPlayerTitle(task->medianame + " " + task->taskname);
}

// Every episode passes here. The first episode played after a start that
// finds the ad switches may get a pre-roll; later ones only with chain
// broadcasting on.
void PlayTvManager::playAdvt() {
  wrapTaskAtIndex();
  auto switches = advtmanager->getDirctionalData();
  if (switches && (switches->chain_broadcast_fp || isFirstMovie)) {
    // Cleared before the base call, because the advert's answer may arrive inside it.
    isFirstMovie = false;
    PlayManagerBase::playAdvt();
    return;
  }
  playMovie();
}

void PlayTvManager::playMovie() {
  PlayManagerBase::playMovie();
  if (!taskAtIndex()) return;
  // Wrapped again because an advert may have run since: a download completed meanwhile now plays
  // locally.
  wrapTaskAtIndex();
  setBtnsState();
  playWrappedTask();
}

void PlayTvManager::playComplete() {
  cancelLinkResolution();
  delegatePlayer->stopCurentPlay();
  // What ended was the pre-roll, so the index stays and its episode follows.
  if (isAdvtPlaying) {
    isAdvtPlaying = false;
    playMovie();
    return;
  }
  // With three episodes, the end of index 1 leads to 2, and the end of 2 finishes the player.
  if (index >= lastIndex()) {
    delegatePlayer->playFinish();
    return;
  }
  ++index;
  playAdvt();
}

void PlayTvManager::playFinish() {
  stopChangeTimer();
  PlayManagerBase::playFinish();
}

void PlayTvManager::setBtnsState() {
  if (lastIndex() <= 0) {
    setPrevNextEnabled(false, false);
  } else if (index == 0) {
    setPrevNextEnabled(false, true);
  } else {
    // Of five episodes, index 4 gets previous only and index 2 gets both.
    setPrevNextEnabled(true, index < lastIndex());
  }
}

void PlayTvManager::preBtnPress() {
  if (index <= 0) return;
  --index;
  startChangeTimer();
}

void PlayTvManager::nextBtnPress() {
  if (index >= lastIndex()) return;
  ++index;
  startChangeTimer();
}

void PlayTvManager::startChangeTimer() {
  // Each press drops the pending timer: two quick presses back from index 5 load episode 3 and
  // never 4.
  stopChangeTimer();
  // Held weakly, so a waiting timer does not keep a closed manager alive.
  std::weak_ptr<PlayManagerBase> weak = shared_from_this();
  tvChangeTimer = kes::RunLoop::main().schedule(kChangeDelay, false, [weak] {
    if (auto manager = std::static_pointer_cast<PlayTvManager>(weak.lock())) manager->changeTV();
  });
}

void PlayTvManager::stopChangeTimer() {
  if (tvChangeTimer) tvChangeTimer->invalidate();
  tvChangeTimer.reset();
}

void PlayTvManager::changeTV() {
  tvChangeTimer.reset();
  isAdvtPlaying = false;
  // Both requests belong to the episode being left; a late answer could otherwise start it over
  // the new one.
  cancelLoadAdvtPolicy();
  cancelLinkResolution();
  // The index has moved, but movieDataWapper still holds the old episode until playAdvt() wraps
  // the new one, so the stop comes first.
  delegatePlayer->stopCurentPlay();   // saves the position of the episode that played
  playAdvt();
}
