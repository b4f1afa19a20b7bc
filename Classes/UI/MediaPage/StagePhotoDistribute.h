// The loader of the photo viewer: a title's stills in batches of six
// (request type 7), one state per batch: 1 not loaded, 2 loading, 3 loaded
// (its record kept). A batch is asked for only when not loaded, and asking
// cancels the loader's other requests. A reply that brings no record (a
// failure, a cancel, or a done reply without one) puts the batch it answers
// back to not loaded, so it can be asked for again.
// Main thread only. Make it with std::make_shared.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/DistributeBase.h"

class StagePhotoContentEntity;
class StagePhotoEntity;

class StagePhotoDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kStagePhotosType = 7;
  static constexpr int kNotLoaded = 1;
  static constexpr int kLoading = 2;
  static constexpr int kLoaded = 3;

  std::shared_ptr<StagePhotoEntity> statgePhotoEntity;   // the last record received
  int lastRequestBatchNum = 0;

  ~StagePhotoDistribute() override;

  // NO, and nothing sent, without a media id, for a batch below 0, a page
  // size of 0 or less, or a batch loading or loaded. Source type 0 is the
  // network when reachable, else the reply cache.
  bool loadStagePhotosMeida(const std::string& mediaId, int batch, int pageSize, int sourceType);
  // The stills of a loaded batch, else empty.
  std::vector<std::shared_ptr<StagePhotoContentEntity>> getBatchData(int batch) const;
  int getState(int batch) const;
  // NO when the batch is loaded.
  bool markState(int batch, int state);
  int getImageSum() const;
  size_t loadedBatchCount() const { return loaded_.size(); }

  void RequestFinish(const ResponseEntity& response) override;

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;

 private:
  static int batchOf(const ResponseEntity& response);
  std::map<int, std::shared_ptr<StagePhotoEntity>> loaded_;
  std::map<int, int> states_;
};
