// Sends the usage log's permission query (type 23) and its uploads (type 21).
// The permission answer is kept in isAllowUpload and then told to the reload
// delegate (the stat manager); an upload's answer goes to uploadAnswered with
// the archive path it carried.
// Thread: main thread only, as every distributor; answers arrive on the main
// run loop.
#pragma once

#include <functional>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"

class StatDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kPermissionType = 23;
  static constexpr uint32_t kUploadType = 21;
  static constexpr double kTimeoutSeconds = 10.0;

  bool isAllowUpload = false;
  // (archive path, stored): stored is true only for a done request answered "1".
  std::function<void(const std::string&, bool)> uploadAnswered;

  void getInfoIsAllowUpload();
  void uploadStatFile(const std::string& path);
  void RequestFinish(const ResponseEntity& response) override;

  // The flag of a permission answer grants the upload only as the text "1".
  static bool flagAllows(const ResponseEntity& response);
};
