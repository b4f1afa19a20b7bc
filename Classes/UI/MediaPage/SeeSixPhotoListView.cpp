/*
 * Builds the thumbnail strip page by page from the delegate's batches and tracks curPageIndex, the
 * page shown, and curSelectedIndex, set by a tap. Scrolling makes the pages in view through
 * makePage; coming to rest asks for the batch and restores the selection frame. A new page starts
 * with that frame hidden, so updateSelectedBkView has to follow once curPageIndex is right. Pages
 * count from 0, batches from 1.
 */
#include "Classes/UI/MediaPage/SeeSixPhotoListView.h"

#include <algorithm>
#include <cmath>

#include "Classes/UI/MediaPage/ImageViewPuppet.h"
#include "Classes/UI/MediaPage/PhotoPager.h"
#include "Classes/UI/MediaPage/StagePhotoContentEntity.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

SeeSixPhotoListView::SeeSixPhotoListView(const kes::Rect& frame, int imgSum) : kes::ScrollView(frame), imgSum(imgSum) {
  PhotoPager::setUp(*this, kPageWidth, pageCount());
}

void SeeSixPhotoListView::init() {
  setDelegate(std::dynamic_pointer_cast<kes::ScrollViewDelegate>(shared_from_this()));
  // The strip takes the touches on its content, so it finds the tapped thumbnail itself.
  std::weak_ptr<SeeSixPhotoListView> weakSelf = std::static_pointer_cast<SeeSixPhotoListView>(shared_from_this());
  addGestureRecognizer(std::make_shared<kes::TapGestureRecognizer>([weakSelf](kes::GestureRecognizer& tap) {
    if (auto strip = weakSelf.lock()) strip->tapped(tap);
  }));
  layoutVisiblePages();
}

// Rounds up: 13 stills need 3 pages, 12 need 2.
int SeeSixPhotoListView::pageCount() const { return imgSum > 0 ? (imgSum + kPerPage - 1) / kPerPage : 1; }

int SeeSixPhotoListView::placeholderCount(int page) const {
  // The page counts from 1 here. Of 13 stills the third page gets 1; of 12 the second gets 6, as a
  // remainder of 0 means a full page.
  if (page < pageCount()) return kPerPage;
  const int rest = imgSum % kPerPage;
  return rest == 0 ? kPerPage : rest;
}

std::shared_ptr<kes::View> SeeSixPhotoListView::makePage(int page) {
  auto view = std::make_shared<kes::View>(kes::Rect{kPageWidth * page, 0, kPageWidth, frame().height()});
  view->setBackgroundColor(kes::Color::clearColor());
  auto selected = std::make_shared<kes::ImageView>(selectedFrame(0));
  selected->setBackgroundColor({1, 1, 0, 1});
  selected->setImage(kes::Image::imageNamed("seeSixPhotoSelectedImage.png"));
  selected->setTag(kSelectedTag);
  selected->setHidden(true);
  // Added before the thumbnails, so it lies behind them.
  view->addSubview(selected);

  const int batch = page + 1;
  auto delegate = photoDelegate.lock();
  const auto stills =
      delegate ? delegate->getBatchData(batch) : std::vector<std::shared_ptr<StagePhotoContentEntity>>{};
  std::vector<std::string> urls;
  if (!stills.empty()) {
    // Cuts the last page at imgSum: with 13 stills (13 - 1) % 6 is 0, so just position 0 is taken.
    const int last = batch == pageCount() ? (imgSum - 1) % kPerPage : kPerPage - 1;
    for (int k = 0; k <= last && k < static_cast<int>(stills.size()); ++k) {
      const auto& still = stills[static_cast<size_t>(k)];
      if (still && !still->middle_pic.empty()) urls.push_back(still->middle_pic);
    }
  } else if (imgSum > 0) {
    // Until the batch is there the page gets thumbnails without an image. No request is made here;
    // scrollViewDidEndDecelerating makes it.
    urls.assign(static_cast<size_t>(placeholderCount(batch)), "");
  }
  for (size_t j = 0; j < urls.size(); ++j) {
    const int position = static_cast<int>(j);
    auto thumbnail = std::make_shared<ImageViewPuppet>(thumbnailFrame(position));
    // Counts over all pages from 0: position 1 of page 2 has 13. The tag carries it to tapped.
    const int index = page * kPerPage + position;
    thumbnail->setTag(index);
    view->addSubview(thumbnail);
    if (!urls[j].empty()) thumbnail->setImageUrl(urls[j]);
  }
  return view;
}

void SeeSixPhotoListView::layoutVisiblePages() {
  const int first = std::clamp(static_cast<int>(std::floor(contentOffset().x / kPageWidth)), 0, pageCount() - 1);
  const int last = std::clamp(static_cast<int>(std::ceil(contentOffset().x / kPageWidth)), first, pageCount() - 1);
  PhotoPager::keepPages<kes::View>(pages_, first, last, [this](int p) {
    auto page = makePage(p);
    addSubview(page);
    return page;
  });
}

void SeeSixPhotoListView::updateImg() {
  // The number of thumbnails can change once a batch arrives, so pages are rebuilt rather than
  // refilled.
  for (auto& [page, view] : pages_) view->removeFromSuperview();
  pages_.clear();
  layoutVisiblePages();
}

void SeeSixPhotoListView::setCurShowPage(int page) {
  if (page == curPageIndex) return;
  curPageIndex = page;
  if (page < 0 || page >= pageCount()) return;
  setContentOffset({kPageWidth * page, 0});
  updateImg();
}

void SeeSixPhotoListView::updateSelectedBkView(int index) {
  // Only an index on the current page is framed: 13 gives 19 / 6 = 3, so curPageIndex must be 2.
  if (index < 0 || (index + kPerPage) / kPerPage != curPageIndex + 1) return;
  auto found = pages_.find(curPageIndex);
  if (found == pages_.end()) return;
  if (auto selected = found->second->viewWithTag(kSelectedTag)) {
    selected->setFrame(selectedFrame(index % kPerPage));
    selected->setHidden(false);
  }
}

void SeeSixPhotoListView::tapped(const kes::GestureRecognizer& tap) {
  for (const auto& [page, view] : pages_) {
    for (const auto& child : view->subviews()) {
      // Skips the selection frame, which is a child of the page too.
      if (!dynamic_cast<ImageViewPuppet*>(child.get())) continue;
      if (child->bounds().contains(tap.locationInView(child.get()))) return handleSeeSixPhotoList(child->tag());
    }
  }
}

void SeeSixPhotoListView::handleSeeSixPhotoList(int index) {
  // Stored before the call, because notifyClickSixPhotoList carries no index and the delegate has
  // to read it from the strip.
  curSelectedIndex = index;
  if (auto delegate = photoDelegate.lock()) delegate->notifyClickSixPhotoList();
}

void SeeSixPhotoListView::scrollViewDidScroll(kes::ScrollView&) { layoutVisiblePages(); }

void SeeSixPhotoListView::scrollViewDidEndDecelerating(kes::ScrollView&) {
  // Set first, since both the batch number and updateSelectedBkView depend on it.
  curPageIndex = static_cast<int>(std::trunc(contentOffset().x / kPageWidth));
  if (auto delegate = photoDelegate.lock()) delegate->downMoreImageUrl(curPageIndex + 1);
  updateSelectedBkView(curSelectedIndex);
}
