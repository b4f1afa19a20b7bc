#include "Classes/UI/Player/PlayManagerFactory.h"

#include <mutex>

#include "Platform/Foundation/Thread.h"

PlayManagerFactory& PlayManagerFactory::shareInstance() {
  static PlayManagerFactory* instance = new PlayManagerFactory();
  return *instance;
}

std::shared_ptr<PlayManagerBase> currentPlayManager() {
  std::lock_guard<std::recursive_mutex> lock(kes::classLock<PlayManagerFactory>());
  return PlayManagerFactory::shareInstance().currentManager();
}
