/*
 * Copies a feature's request field by field, apart from its upload file; the parameter dictionary
 * is shared, so a later change shows in both records.
 */
#include "Classes/DataCenter/DataCenterRequestEntity.h"

DataCenterRequestEntity::DataCenterRequestEntity(const BaseRequestEntity& request) {
  requestType = request.requestType;
  requestDelegate = request.requestDelegate;
  requestSourceType = request.requestSourceType;
  requestParams = request.requestParams;
  useCookiePersistence = request.useCookiePersistence;
  requestMethod = request.requestMethod;
  requestUrl = request.requestUrl;
  assistantObj = request.assistantObj;
  cacheExpireInterval = request.cacheExpireInterval;
  // An atomic cannot be copied, so its current value is loaded.
  timeoutSeconds = request.timeoutSeconds.load();
  needChache = request.needChache;
  canBeCanceled = request.canBeCanceled;
}
