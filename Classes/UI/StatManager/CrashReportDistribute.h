// Uploads the zipped crash reports one at a time. It keeps itself alive
// while an upload is in flight, so its maker need not hold it.
#pragma once

#include <memory>

class CrashReportDistribute : public std::enable_shared_from_this<CrashReportDistribute> {
 public:
  void uploadCrashInfo();
  static int uploadCount();
};
