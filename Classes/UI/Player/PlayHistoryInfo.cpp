/*
 * Maps a history row to its fields, turns an entry into an array and builds its display name.
 */
#include "Classes/UI/Player/PlayHistoryInfo.h"

KES_REGISTER_ENTITY(PlayHistoryInfo);

void PlayHistoryInfo::describe(PropertyVisitor& v) {
  // JSON keys are the column names of the queries that fill the entry.
  v.text("mediaId", mediaId, "mediaID");
  v.text("mediaName", mediaName, "mediaName");
  v.text("mediaType", mediaType, "mediaType");
  v.text("hashId", hashId, "hashId");
  v.text("taskName", taskName, "taskName");
  v.text("ksp", ksp, "ksp");
  v.text("playUrl", playUrl, "purl");
  v.text("startPlayTime", startPlayTime, "startPlayTime");
  v.number("playPositionTime", playPositionTime, "lastPlayPosition");
}

void PlayHistoryInfo::checkPropertyNil() {
  if (!playPositionTime) playPositionTime = 0.0;
}

kes::Json PlayHistoryInfo::convertToArray() {
  // Gives a missing position the value 0 first, so the dereference below is valid.
  checkPropertyNil();
  return Json::array({mediaId, mediaName, mediaType, hashId, taskName, ksp, playUrl, startPlayTime, *playPositionTime});
}

std::string PlayHistoryInfo::displayName(const std::string& mediaName, const std::string& mediaType,
                                         const std::string& taskName) {
  // An empty task name counts as a matching ending, so no stray blank is added. "Show" with "Part
  // 3" becomes "Show Part 3", and "Show Part 3" stays as it is.
  if (mediaType == "movie" || mediaName.ends_with(taskName)) return mediaName;
  return mediaName + " " + taskName;
}
