#include "Classes/UI/Player/PlayManagerBase.h"

#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Platform/Foundation/Log.h"

namespace {

std::vector<PlayManagerBase::PlayCall>& calls() {
  static auto* shared = new std::vector<PlayManagerBase::PlayCall>();
  return *shared;
}

std::string joined(const std::vector<std::string>& urls) {
  std::string text;
  for (const auto& url : urls) text += (text.empty() ? "" : " ") + url;
  return text;
}

}  // namespace

const std::vector<PlayManagerBase::PlayCall>& PlayManagerBase::recordedCalls() { return calls(); }

void PlayManagerBase::clearRecordedCalls() { calls().clear(); }

void PlayManagerBase::record(PlayCall call) {
  kes::Log::line("PlayManager: " + call.operation + " type=" + std::to_string(call.movieSrcType) +
                 " media=" + call.mediaId + " task=" + call.taskHashId + " urls=" + joined(call.urls));
  calls().push_back(std::move(call));
}

std::string PlayManagerBase::playAddressOf(const MediaPageTaskBaseInfoEntity& task) {
  return task.purl.empty() ? task.mpurl : task.purl;
}

bool PlayManagerBase::startPlayMediaData(std::shared_ptr<MediaPageEntity> media,
                                         std::shared_ptr<MediaPageTaskBaseInfoEntity> curTaskData) {
  if (!media) return false;
  mediaEntity = media;
  PlayCall call{"startPlayMediaData", movieSrcType, media->mediaid, media->name, "", {}};
  auto task = curTaskData;
  if (!task && media->tasksInfo) task = media->tasksInfo->taskAt(0);
  if (curTaskData) call.taskHashId = curTaskData->hashid;
  if (task && !playAddressOf(*task).empty()) call.urls.push_back(playAddressOf(*task));
  record(std::move(call));
  isMediaPlayed = true;
  return true;
}

bool PlayManagerBase::startPlayWithMediaId(const std::string& mediaId, const std::string& mediaName,
                                           const std::vector<std::string>& urls) {
  record({"startPlayWithMediaId", movieSrcType, mediaId, mediaName, "", urls});
  return false;
}

void PlayManagerBase::exitPlay() {
  if (exited_) return;
  exited_ = true;
  record({"exitPlay", movieSrcType, mediaEntity ? mediaEntity->mediaid : "", "", "", {}});
  // The delegate may drop its last reference to this manager while it is told.
  auto keep = weak_from_this().lock();
  if (auto delegate = moviePlayerDelegate()) delegate->didMoviePlayerExist(*this, isMediaPlayed);
}
