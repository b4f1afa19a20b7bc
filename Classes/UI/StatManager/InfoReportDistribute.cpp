/*
 * Prepares a caller's report request, with this object as its delegate, and sends it; a null
 * request is dropped silently.
 */
#include "Classes/UI/StatManager/InfoReportDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"

void InfoReportDistribute::requestQualityofServiceReport(const std::shared_ptr<BaseRequestEntity>& request) {
  if (!request) return;
  request->canBeCanceled = false;
  request->requestDelegate = shared_from_this();
  request->requestMethod = 1;
  askInfoWithRequestEntity(request);
}
