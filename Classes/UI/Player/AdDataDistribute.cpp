#include "Classes/UI/Player/AdDataDistribute.h"

#include "Platform/Foundation/Log.h"

AdDataDistribute& AdDataDistribute::sharedInstance() {
  static AdDataDistribute* instance = new AdDataDistribute();
  return *instance;
}

void AdDataDistribute::loadAdStratagy(bool useFreshCache) {
  KES_LOG_TRACE();
  ++loadCount_;
  lastUsedCache_ = useFreshCache;
}
