#include "Classes/UI/Player/PlayManagerFactory.h"

#include <map>
#include <mutex>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Thread.h"

PlayManagerFactory& PlayManagerFactory::shareInstance() {
  std::lock_guard<std::recursive_mutex> lock(kes::classLock<PlayManagerFactory>());
  static PlayManagerFactory* instance = new PlayManagerFactory();
  return *instance;
}

std::shared_ptr<PlayManagerBase> PlayManagerFactory::createManagerByMovieSrcType(int movieSrcType) {
  if (auto current = currentPlayManager()) {
    kes::Log::line(" PlayManagerFactory ----> a playManger has existed");
    current->exitPlay();
  }
  if (movieSrcType < kFirstSourceType || movieSrcType > kLastSourceType) return nullptr;
  auto manager = std::make_shared<PlayManagerBase>();
  manager->movieSrcType = movieSrcType;
  std::lock_guard<std::recursive_mutex> lock(kes::classLock<PlayManagerFactory>());
  setCurrentManager(manager);
  return manager;
}

std::shared_ptr<PlayManagerBase> currentPlayManager() {
  std::lock_guard<std::recursive_mutex> lock(kes::classLock<PlayManagerFactory>());
  return PlayManagerFactory::shareInstance().currentManager();
}

int movieSrcTypeForMediaType(const std::string& mediaType) {
  static const std::map<std::string, int> kCodes = {{"movie", 2},          {"tv", 3},    {"variety", 4}, {"cartoon", 5},
                                                    {"entertainments", 6}, {"sport", 7}};
  auto it = kCodes.find(mediaType);
  return it == kCodes.end() ? 0 : it->second;
}
