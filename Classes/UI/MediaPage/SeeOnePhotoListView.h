// The photo viewer's large pager: one page 1024 wide per still (one empty
// page without stills), black. Only the pages in view are made; a page
// whose batch is not loaded asks the delegate for it and shows its spinner
// until the pager reloads. While it moves it reports the still at
// trunc((offset + 400) / 1024), and the same when it comes to rest.
// Make it with std::make_shared, then init(). Main thread only; the
// delegate is not retained.
#pragma once

#include <map>
#include <memory>

#include "Classes/UI/MediaPage/DAImageScrollViewProtocol.h"
#include "Classes/UI/MediaPage/PhotoDelegate.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/ScrollViewDelegate.h"

class DAImageScrollView;

class SeeOnePhotoListView : public kes::ScrollView,
                            public kes::ScrollViewDelegate,
                            public DAImageScrollViewProtocol {
 public:
  static constexpr double kPageWidth = 1024;
  static constexpr double kIndexLead = 400;

  SeeOnePhotoListView(const kes::Rect& frame, int imgSum);
  void init();

  int imgSum = 0;
  std::weak_ptr<PhotoDelegate> photoDelegate;

  void setCurShowImage(int index);
  // Every page in view is made again from the delegate's batches.
  void updateImg();
  std::shared_ptr<DAImageScrollView> getCurShowImageView() const;
  int getCurShowImageViewDownloadState() const;
  int firstVisiblePage() const;
  const std::map<int, std::shared_ptr<DAImageScrollView>>& pages() const { return pages_; }

  void scrollViewDidScroll(kes::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(kes::ScrollView& scrollView) override;
  void notifyDownloadStateChange(int state, int index) override;

 private:
  int pageCount() const { return imgSum > 0 ? imgSum : 1; }
  int indexAtOffset() const;
  void layoutVisiblePages();
  void fillPage(DAImageScrollView& page, int index);
  std::map<int, std::shared_ptr<DAImageScrollView>> pages_;
};
