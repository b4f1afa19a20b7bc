/*
 * Accepts a title only when its list holds exactly one task, wraps that task and enters the advert
 * step; playMovie() later plays whatever is wrapped.
 */
#include "Classes/UI/Player/PlayMovieManager.h"

#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/Player/PlayData.h"
#include "Classes/UI/Player/PlayerUtil.h"

bool PlayMovieManager::startPlayMediaData(std::shared_ptr<MediaPageEntity> media,
                                          std::shared_ptr<MediaPageTaskBaseInfoEntity>) {
  if (!media || !media->tasksInfo || media->tasksInfo->ksps.size() != 1) return false;
  auto task = media->tasksInfo->taskAt(0);
  if (!task) return false;
  // Comes after the checks and before the first use of delegatePlayer, because the base call
  // presents the player.
  PlayManagerBase::startPlayMediaData(media, nullptr);
  delegatePlayer->setPlayerTitle(media->name);
  setPrevNextEnabled(false, false);
  const bool local = PlayerUtil::isMediaDownLoadCompleted(task->hashid);
  // Set before playAdvt(), since the movie may start inside that call.
  movieDataWapper = MovieTaskDataWrapper::wrapperWithMovieTaskData(task, local ? MovieTaskLocal : MovieTaskRemote);
  playAdvt();
  return true;
}

void PlayMovieManager::playMovie() {
  PlayManagerBase::playMovie();
  playWrappedTask();
}
