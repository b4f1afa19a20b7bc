// An outside exposure monitor of an ad unit: called when the advert starts
// and when it ends.
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class ADOtherMonitorEntity : public EntityBase {
 public:
  std::string startReportUrl;
  std::string endReportUrl;

  void describe(PropertyVisitor& v) override {
    v.text("startReportUrl", startReportUrl, "start");
    v.text("endReportUrl", endReportUrl, "end");
  }
};
