/*
 * Plays a single downloaded task under the title's name, with previous and next switched off.
 * startPlayMediaData wraps the task and calls playAdvt, which leads to playMovie, after an advert
 * if there is one.
 */
#include "Classes/UI/Player/PlayLocalMovieManager.h"

#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/Player/DBServicePlayHistory.h"
#include "Classes/UI/Player/PlayData.h"

bool PlayLocalMovieManager::startPlayMediaData(std::shared_ptr<MediaPageEntity> media,
                                               std::shared_ptr<MediaPageTaskBaseInfoEntity>) {
  // Exactly one task is accepted; with none or several the start is refused before anything is
  // shown.
  if (!media || !media->tasksInfo || media->tasksInfo->ksps.size() != 1) return false;
  auto task = media->tasksInfo->taskAt(0);
  if (!task) return false;
  PlayManagerBase::startPlayMediaData(media, task);
  // Must be set before playAdvt, which reads the source type from it, and before playMovie, which
  // dereferences it unchecked.
  movieDataWapper = MovieTaskDataWrapper::wrapperWithMovieTaskData(task, MovieTaskLocal);
  delegatePlayer->setPlayerTitle(media->name);
  setPrevNextEnabled(false, false);
  playAdvt();
  return true;
}

void PlayLocalMovieManager::playMovie() {
  PlayManagerBase::playMovie();
  const auto& task = *movieDataWapper->movieTaskEntity;
  const double position = double(DBServicePlayHistory::sharedInstance().queryPlayedPosition(task.hashid));
  handMovieToPlayer(PlayMovieData::playMovieDataWithSrcPath(task.purl, position, false, PlayMovieOnDemand,
                                                            PlayMovieLocalServer));
}

// Writes the position alone, by update or insert, in place of the base's recordPlay; without a
// hash nothing is kept.
void PlayLocalMovieManager::savePlayPos(double seconds) {
  const std::string hash = mediaTaskHashId().value_or("");
  if (hash.empty()) return;
  auto& store = DBServicePlayHistory::sharedInstance();
  if (store.isPlayedPositionExist(hash)) {
    store.updatePlayedPosition(hash, seconds);
  } else {
    store.insertPlayedPosition(hash, seconds);
  }
}
