/*
 * Turns a source type into a concrete manager and keeps a weak note of the last one made, so that
 * asking for a new player closes the old one. The free function currentPlayManager() reads that
 * same note and gives null once the owner has let the manager go.
 */
#include "Classes/UI/Player/PlayManagerFactory.h"

#include <map>

#include "Classes/UI/Player/PlayLocalMovieManager.h"
#include "Classes/UI/Player/PlayMicroVideoManager.h"
#include "Classes/UI/Player/PlayMovieManager.h"
#include "Classes/UI/Player/PlayTvManager.h"
#include "Platform/Foundation/Log.h"

namespace {

std::shared_ptr<PlayManagerBase> makeManager(int movieSrcType) {
  switch (movieSrcType) {
    case 1: return std::make_shared<PlayLocalMovieManager>();
    case 2: return std::make_shared<PlayMovieManager>();
    case 3:
    case 4:
    case 5: return std::make_shared<PlayTvManager>();
    default: return std::make_shared<PlayMicroVideoManager>();   // 6, 7 and 8
  }
}

}  // namespace

PlayManagerFactory& PlayManagerFactory::shareInstance() {
  // Made once under the compiler's lock for statics.
  static PlayManagerFactory* instance = new PlayManagerFactory();
  return *instance;
}

std::shared_ptr<PlayManagerBase> PlayManagerFactory::createManagerByMovieSrcType(int movieSrcType) {
  // The lock gives a strong reference, which keeps the old manager alive through its own
  // exitPlay() even if its owner releases it there.
  if (auto current = currentPlayManager()) {
    kes::Log::line(" PlayManagerFactory ----> a playManger has existed");
    current->exitPlay();
  }
  // Checked before makeManager(), whose default case would turn 0 or 9 into a micro video manager;
  // an unknown channel key, coded 0, ends here.
  if (movieSrcType < kFirstSourceType || movieSrcType > kLastSourceType) return nullptr;
  auto manager = makeManager(movieSrcType);
  manager->movieSrcType = movieSrcType;
  setCurrentManager(manager);
  return manager;
}

std::shared_ptr<PlayManagerBase> currentPlayManager() {
  return PlayManagerFactory::shareInstance().currentManager();
}

int movieSrcTypeForMediaType(const std::string& mediaType) {
  static const std::map<std::string, int> kCodes = {{"movie", 2},          {"tv", 3},    {"variety", 4}, {"cartoon", 5},
                                                    {"entertainments", 6}, {"sport", 7}};
  auto it = kCodes.find(mediaType);
  return it == kCodes.end() ? 0 : it->second;
}
