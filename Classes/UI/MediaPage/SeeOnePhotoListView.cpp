/*
 * Keeps the large pages in step with the scroll offset and the delegate's batches. Each scroll
 * runs layoutVisiblePages, whose new pages are filled through fillPage; a page without its batch
 * asks the delegate for it and is filled again by updateImg. Set photoDelegate before init, which
 * already fills the first page, and call init only once a shared_ptr owns the view.
 */
#include "Classes/UI/MediaPage/SeeOnePhotoListView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/UI/MediaPage/DAImageScrollView.h"
#include "Classes/UI/MediaPage/PhotoPager.h"
#include "Classes/UI/MediaPage/StagePhotoContentEntity.h"

namespace {
constexpr int kBatchSize = 6;
}  // namespace

SeeOnePhotoListView::SeeOnePhotoListView(const kes::Rect& frame, int imgSum) : kes::ScrollView(frame), imgSum(imgSum) {
  PhotoPager::setUp(*this, kPageWidth, pageCount());
}

void SeeOnePhotoListView::init() {
  setDelegate(std::dynamic_pointer_cast<kes::ScrollViewDelegate>(shared_from_this()));
  layoutVisiblePages();
}

int SeeOnePhotoListView::firstVisiblePage() const {
  const int page = static_cast<int>(std::floor(contentOffset().x / kPageWidth));
  return std::clamp(page, 0, pageCount() - 1);
}

int SeeOnePhotoListView::indexAtOffset() const {
  // The lead moves the index on before the page is reached: offset 623 gives 0, 624 gives 1.
  return static_cast<int>(std::trunc((contentOffset().x + kIndexLead) / kPageWidth));
}

void SeeOnePhotoListView::fillPage(DAImageScrollView& page, int index) {
  page.setIndex(index + 1);
  page.setDownloadStateDelegate(std::dynamic_pointer_cast<DAImageScrollViewProtocol>(shared_from_this()));
  std::string url;
  if (index < imgSum) {
    // Batches count from 1, positions from 0: index 7 is position 1 of batch 2.
    const int batch = (index + kBatchSize) / kBatchSize;
    const size_t position = static_cast<size_t>(index % kBatchSize);
    auto delegate = photoDelegate.lock();
    const auto stills =
        delegate ? delegate->getBatchData(batch) : std::vector<std::shared_ptr<StagePhotoContentEntity>>{};
    if (stills.size() > position) {
      if (const auto& still = stills[position]) url = still->large_pic;
    } else if (delegate) {
      delegate->downMoreImageUrl(batch);
    }
  }
  // A page already showing (or loading) that still keeps it.
  if (!url.empty() && page.imageView->imageURL() == url && page.downloadState() != DAImageScrollView::kFailed) return;
  // Reached by a failed page too, which is given its address again, and with an empty address
  // while the batch is missing.
  page.setImageUrl(url);
}

void SeeOnePhotoListView::layoutVisiblePages() {
  const int first = firstVisiblePage();
  // At rest both ends agree; at offset 2100 pages 2 and 3 are in view.
  const int last = std::min(pageCount() - 1, static_cast<int>(std::ceil(contentOffset().x / kPageWidth)));
  PhotoPager::keepPages<DAImageScrollView>(pages_, first, last, [this](int i) {
    auto page = std::make_shared<DAImageScrollView>(kes::Rect{kPageWidth * i, 0, kPageWidth, frame().height()});
    addSubview(page);
    fillPage(*page, i);
    return page;
  });
}

void SeeOnePhotoListView::updateImg() {
  // Pages are refilled in place, so one already showing its still is left alone.
  for (auto& [index, page] : pages_) fillPage(*page, index);
}

void SeeOnePhotoListView::setCurShowImage(int index) {
  setContentOffset({kPageWidth * std::clamp(index, 0, pageCount() - 1), 0});
  layoutVisiblePages();
  updateImg();
}

std::shared_ptr<DAImageScrollView> SeeOnePhotoListView::getCurShowImageView() const {
  // This is the leftmost page in view, which can lag behind the reported index: at offset 700 it
  // is page 0, while indexAtOffset gives 1.
  auto found = pages_.find(firstVisiblePage());
  return found == pages_.end() ? nullptr : found->second;
}

int SeeOnePhotoListView::getCurShowImageViewDownloadState() const {
  auto page = getCurShowImageView();
  return page ? page->downloadState() : DAImageScrollView::kNotLoaded;
}

void SeeOnePhotoListView::scrollViewDidScroll(kes::ScrollView&) {
  // Pages come first, so a delegate that asks for the current page finds it made.
  layoutVisiblePages();
  if (auto delegate = photoDelegate.lock()) delegate->notifyScrollScrollViewDidScrollOnePhotoList(indexAtOffset());
}

void SeeOnePhotoListView::scrollViewDidEndDecelerating(kes::ScrollView&) {
  if (auto delegate = photoDelegate.lock()) delegate->notifyScrollDidEndDeceleratingOnePhotoList(indexAtOffset());
}

void SeeOnePhotoListView::notifyDownloadStateChange(int state, int index) {
  if (auto delegate = photoDelegate.lock()) delegate->notifyDownloadDAImageStateChange(state, index);
}
