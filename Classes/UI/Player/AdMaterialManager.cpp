#include "Classes/UI/Player/AdMaterialManager.h"

#include "Platform/Foundation/Log.h"

AdMaterialManager& AdMaterialManager::sharedInstance() {
  static AdMaterialManager* instance = new AdMaterialManager();
  return *instance;
}

bool AdMaterialManager::adDownloadingTaskExists() const { return !pending_.empty(); }

void AdMaterialManager::startDownloadThread() {
  KES_LOG_TRACE();
  downloading_ = true;
}

void AdMaterialManager::stopDownload() {
  KES_LOG_TRACE();
  downloading_ = false;
}
