// Told by a large still when its picture has loaded (state 1, still number from 1).
#pragma once

class DAImageScrollViewProtocol {
 public:
  virtual ~DAImageScrollViewProtocol() = default;
  virtual void notifyDownloadStateChange(int state, int index) {}
};
