/*
 * Turns a media id into a poster path and starts a background download to it. save() goes through
 * pathFor(), so an id refused there starts no request.
 */
#include "Classes/UI/MediaPage/MediaPosterFile.h"

#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Net/HttpRequest.h"

namespace {
constexpr double kPosterTimeoutSeconds = 30;
constexpr int kPosterRetries = 10;
}  // namespace

std::optional<std::string> MediaPosterFile::pathFor(const std::string& mediaid) {
  // The bare id is tested, before ".png" hides a name such as "..".
  if (!KesFilePathManager::isSafeName(mediaid)) return std::nullopt;
  return KesFilePathManager::sharedInstance().posterImageFullFileName(mediaid + ".png");
}

bool MediaPosterFile::save(const std::string& picture, const std::string& mediaid) {
  if (picture.empty()) return false;
  auto path = pathFor(mediaid);
  if (!path) return false;
  // The folder is made before the request that writes into it starts.
  KesFilePathManager::sharedInstance().createPosterImageDirectory();
  auto request = kes::HttpRequest::make(picture);
  request->downloadDestinationPath = *path;
  request->temporaryFileDownloadPath = *path + ".Tmp";
  request->timeoutSeconds = kPosterTimeoutSeconds;
  request->numberOfTimesToRetryOnTimeout = kPosterRetries;
  request->shouldAttemptPersistentConnection = true;
  request->startAsynchronous();
  // True means the request was started, not that the picture arrived.
  return true;
}
