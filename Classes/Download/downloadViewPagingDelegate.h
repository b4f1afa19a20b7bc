// Told by the download grid when its number of pages or its current page
// (both counted from 1) changes. Main thread.
#pragma once

class downloadViewPagingDelegate {
 public:
  virtual ~downloadViewPagingDelegate() = default;
  virtual void updatePageCount(int pages) {}
  virtual void updateCurrentPageIndex(int page) {}
};
