// Sends one report request (type 30) and ignores what comes back. Reports
// are never cancellable, so a later report never cancels one in flight.
#pragma once

#include <memory>

#include "Classes/DataCenter/DistributeBase.h"

class InfoReportDistribute : public DistributeBase {
 public:
  void requestQualityofServiceReport(const std::shared_ptr<BaseRequestEntity>& request);
  void RequestFinish(const ResponseEntity&) override {}

 protected:
  void requestSuccessOperation(const ResponseEntity&) override {}
};
