/*
 * Wraps a downloaded title in a media record with a single task and plays it through a manager
 * from the factory. The download manager starts this through its hook, and the closing of the
 * player comes back to it as localPlayDidExit.
 */
#include "Classes/UI/Player/LocalTitlePlayer.h"

#include "Classes/Download/DownloadManager.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/Player/PlayManagerFactory.h"

namespace {
constexpr int kDownloadedTask = 1;

// Filled from the title alone, with no lookup. The title's mid goes into both the task and the
// media record.
std::shared_ptr<MediaPageEntity> mediaRecordFor(const LocalPlayTitle& title) {
  auto task = std::make_shared<MediaPageTaskBaseInfoEntity>();
  task->medianame = title.medianame;
  task->mid = title.mid;
  task->purl = title.purl;
  task->hashid = title.hashid;
  task->taskname = title.taskname;
  auto tasks = std::make_shared<MediaPageMultiTasksEntity>();
  tasks->uinfo = title.uinfo;
  tasks->ksps = {task};
  auto media = std::make_shared<MediaPageEntity>();
  media->mediaid = title.mediaid;
  media->mid = title.mid;
  media->name = title.name;
  media->mtype = title.mtype;
  media->tasksInfo = tasks;
  return media;
}
}  // namespace

void LocalTitlePlayer::install(DownloadManager& downloads) {
  auto player = std::make_shared<LocalTitlePlayer>(downloads);
  // The manager goes back as shared_ptr<void>, so the caller can hold it without knowing its type.
  // The captured player must stay alive, since managers get only a weak reference to it.
  downloads.onPlayLocalTitle = [player](const LocalPlayTitle& title) -> std::shared_ptr<void> {
    return player->play(title);
  };
}

std::shared_ptr<PlayManagerBase> LocalTitlePlayer::play(const LocalPlayTitle& title) {
  auto manager = PlayManagerFactory::shareInstance().createManagerByMovieSrcType(kDownloadedTask);
  if (!manager) return nullptr;
  // Set before the start, so that a player closing at once is still reported.
  manager->setMoviePlayerDelegate(std::weak_ptr<MoviePlayerDelegate>(weak_from_this()));
  manager->startPlayMediaData(mediaRecordFor(title), nullptr);
  return manager;
}

void LocalTitlePlayer::didMoviePlayerExist(PlayManagerBase&, bool mediaPlayed) { downloads_.localPlayDidExit(mediaPlayed); }
