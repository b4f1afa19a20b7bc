// Uploads the zipped crash reports of the crash-report folder one at a time
// (request type 22) and deletes each once the server answers "1". An archive
// that is refused or whose request fails is sent again, up to kMaxResends
// times in a pass; then the pass ends and the archive waits for the next
// launch. Without a network no pass starts, and a running one stops at its
// next upload. A plain ".log" report (one that could not be zipped) is never sent.
//
// Ownership: made once per launch and dropped by its maker; its transfers and
// its retry timer hold it until the pass ends.
// Thread: the main run loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/DistributeBase.h"

class CrashReportDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kUploadType = 22;
  static constexpr double kTimeoutSeconds = 10.0;
  static constexpr double kRetryDelaySeconds = 1.0;
  static constexpr int kMaxResends = 3;

  CrashReportDistribute();

  std::string crashFilesDirectory;
  std::vector<std::string> crashFileList;   // archive names still to send in this pass

  void uploadCrashInfo();
  bool checkIfCrashInfoExists();
  void uploadNextCrashDump();
  void uploadFile(const std::string& path);
  void RequestFinish(const ResponseEntity& response) override;

 private:
  void zipPlainReports();
  void resendLater();
  void resendNow();
  bool mayResend();
  void endPass();

  int resends_ = 0;   // of the archive at the head of the list
};
