// Told by a task tile when one of its buttons is pressed, with the tile's
// hash id. Optional operations; main thread.
#pragma once

#include <string>

class DlViewButtonsResponseDelegate {
 public:
  virtual ~DlViewButtonsResponseDelegate() = default;
  virtual void onDownloadBtnPressed(const std::string& hashId) {}
  virtual void onPauseButtonPressed(const std::string& hashId) {}
  virtual void onDeleteButtonPressed(const std::string& hashId) {}
  // YES when the preview went ahead (or was swallowed by the lock).
  virtual bool onPreviewButtonPressed(const std::string& hashId) { return false; }
  virtual void onViewLongPressed(const std::string& hashId) {}
};
