#include "Classes/UI/StatManager/BaseInfoReportManager.h"

#include "Platform/Foundation/Log.h"

BaseInfoReportManager& BaseInfoReportManager::sharedInstance() {
  static BaseInfoReportManager* instance = new BaseInfoReportManager();
  return *instance;
}

void BaseInfoReportManager::onStartBooting(unsigned bootType) {
  KES_LOG_TRACE();
  bootType_ = bootType;
}

void BaseInfoReportManager::onAppEnterForeground() {
  KES_LOG_TRACE();
  ++bootReports_;
}

void BaseInfoReportManager::onAppHideBackground() {
  KES_LOG_TRACE();
  ++exitReports_;
}
