/*
 * Filters the given address list, presents the player and hands it one random entry from position
 * 0, with the bandwidth limit on from that moment until playFinish().
 */
#include "Classes/UI/Player/PlayMicroVideoManager.h"

#include <random>

#include "Classes/UI/Player/PlayData.h"

bool PlayMicroVideoManager::startPlayMediaData(std::shared_ptr<MediaPageEntity>,
                                               std::shared_ptr<MediaPageTaskBaseInfoEntity>) {
  return false;
}

bool PlayMicroVideoManager::startPlayWithMediaId(const std::string& mediaId, const std::string& name,
                                                 const std::vector<std::string>& urls) {
  // Recorded before the filter, so a refused start shows up too, with its list as given.
  record({"startPlayWithMediaId", movieSrcType, mediaId, name, "", urls});
  std::vector<std::string> playable = urls;
  std::erase_if(playable, [](const std::string& url) { return url.empty(); });   // never an empty address
  // Refused before uiInit(), so a list without a usable address never presents a player.
  if (playable.empty()) return false;
  mediaIdText = mediaId;
  mediaName = name;
  urlArray = std::move(playable);
  uiInit();
  delegatePlayer->setPlayerTitle(mediaName);
  setPrevNextEnabled(false, false);
  playMovie();
  return true;
}

void PlayMicroVideoManager::playMovie() {
  PlayManagerBase::playMovie();
  if (urlArray.empty()) return;
  static std::mt19937 random{std::random_device{}()};
  // Both bounds are inclusive: three addresses give 0 to 2. The empty check above keeps size() - 1
  // from wrapping round.
  std::uniform_int_distribution<size_t> pick(0, urlArray.size() - 1);
  limitBandWidth(true);
  handMovieToPlayer(PlayMovieData::playMovieDataWithSrcPath(urlArray[pick(random)], 0, true,
                                                            PlayMovieFromStreamList, PlayMovieRemote));
}

void PlayMicroVideoManager::playFinish() {
  limitBandWidth(false);
  PlayManagerBase::playFinish();
}
