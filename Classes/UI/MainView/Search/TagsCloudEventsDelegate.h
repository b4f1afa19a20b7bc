// What the hot-keyword cloud tells the search panel: a keyword was touched
// (close the panel); the optional calls are sent only when answered.
// Main thread.
#pragma once

class TagsCloudEventsDelegate {
 public:
  virtual ~TagsCloudEventsDelegate() = default;
  virtual void searchMenuViewMoveRight() = 0;
  virtual bool answersSearchBarRespond() const { return false; }
  virtual void searchBarRespond() {}
  virtual bool answersRemoveWaitView() const { return false; }
  virtual void removeWaitView() {}
};
