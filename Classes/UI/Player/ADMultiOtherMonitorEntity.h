// An outside exposure monitor tied to one whole second of the advert.
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/EntityBase.h"

class ADMultiOtherMonitorEntity : public EntityBase {
 public:
  std::optional<double> reportPoint;   // whole seconds after the advert started
  std::string reportUrl;

  void describe(PropertyVisitor& v) override {
    v.number("reportPoint", reportPoint, "point");
    v.text("reportUrl", reportUrl, "url");
  }
  // The point as a whole number; nullopt when absent or out of range.
  std::optional<int> wholePoint() const;
};
