// The photo viewer's thumbnail strip: pages 1024 wide of six thumbnails
// (153 x 100, 165 apart), page p showing batch p: its stills once loaded,
// else placeholders. A yellow frame marks the selected still when its page
// is shown. Coming to rest on a page asks for that page's batch; a tap on a
// thumbnail selects it and tells the delegate. Only the pages in view are
// made. Make it with std::make_shared, then init(). Main thread only; the
// delegate is not retained.
#pragma once

#include <map>
#include <memory>

#include "Classes/UI/MediaPage/PhotoDelegate.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/GestureRecognizer.h"
#include "Platform/UIKit/ScrollViewDelegate.h"

class SeeSixPhotoListView : public kes::ScrollView, public kes::ScrollViewDelegate {
 public:
  static constexpr double kPageWidth = 1024;
  static constexpr int kPerPage = 6;
  static constexpr int kSelectedTag = 1024;

  SeeSixPhotoListView(const kes::Rect& frame, int imgSum);
  void init();

  int imgSum = 0;
  int curPageIndex = 0;       // from 0
  int curSelectedIndex = 0;   // still, from 0
  std::weak_ptr<PhotoDelegate> photoDelegate;

  int pageCount() const;
  // Thumbnail and selection frames of position j, in the strip's coordinates.
  static kes::Rect thumbnailFrame(int position) { return {25.0 + 165 * position, 30, 153, 100}; }
  static kes::Rect selectedFrame(int position) { return {24.0 + 165 * position, 29, 155, 102}; }
  // How many thumbnails page p (from 1) holds before its batch is loaded.
  int placeholderCount(int page) const;

  void setCurShowPage(int page);
  void updateCurSelectedIndex(int index) { curSelectedIndex = index; }
  void updateSelectedBkView(int index);
  void updateImg();
  const std::map<int, std::shared_ptr<kes::View>>& pages() const { return pages_; }

  void scrollViewDidScroll(kes::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(kes::ScrollView& scrollView) override;

 private:
  std::shared_ptr<kes::View> makePage(int page);
  void layoutVisiblePages();
  void tapped(const kes::GestureRecognizer& tap);
  void handleSeeSixPhotoList(int index);
  std::map<int, std::shared_ptr<kes::View>> pages_;   // by page from 0
};
