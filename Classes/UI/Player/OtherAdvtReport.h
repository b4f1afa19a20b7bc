// Outside exposure monitors fired at the start and the end of the shown
// advert. Main thread only.
#pragma once

#include <memory>
#include <vector>

class ADOtherMonitorEntity;

class OtherAdvtReport {
 public:
  std::vector<std::shared_ptr<ADOtherMonitorEntity>> monitorStartAndEndArray;

  void report_start();
  void report_end();
  void reset() { monitorStartAndEndArray.clear(); }
};
