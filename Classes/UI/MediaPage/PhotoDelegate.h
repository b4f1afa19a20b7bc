// What the photo viewer's two lists ask of and tell the viewer. Main thread.
#pragma once

#include <memory>
#include <vector>

class StagePhotoContentEntity;

class PhotoDelegate {
 public:
  virtual ~PhotoDelegate() = default;
  // The stills of a loaded batch (from 1), else empty.
  virtual std::vector<std::shared_ptr<StagePhotoContentEntity>> getBatchData(int batch) = 0;
  virtual void downMoreImageUrl(int batch) = 0;
  virtual void notifyScrollScrollViewDidScrollOnePhotoList(int index) {}
  virtual void notifyScrollDidEndDeceleratingOnePhotoList(int index) {}
  // A thumbnail was tapped; the strip's curSelectedIndex is the still.
  virtual void notifyClickSixPhotoList() {}
  virtual void notifyDownloadDAImageStateChange(int state, int index) {}
};
