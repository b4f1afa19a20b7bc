// Outside exposure monitors tied to whole seconds of the shown advert. A
// second reported again sends its monitors again. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

class ADMultiOtherMonitorEntity;

class OtherAdvtReportMulti {
 public:
  std::vector<std::shared_ptr<ADMultiOtherMonitorEntity>> monitorPointAndUrlArray;

  void report_time(int second);
  void reset() { monitorPointAndUrlArray.clear(); }

  // The monitoring client when it claims the address, else straight out.
  static void sendOutside(const std::string& url);
};
