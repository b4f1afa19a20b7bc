// Told by a task tile's delete button to take the tile at its index out of
// the grid. Main thread.
#pragma once

class DownloadViewCtlDelete {
 public:
  virtual ~DownloadViewCtlDelete() = default;
  virtual void delSubControl(unsigned index) {}
};
