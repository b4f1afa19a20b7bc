/*
 * Lays download tiles out in pages side by side in a scroll view and keeps them in order. A tile's
 * subviews are built only once its page is the shown one or next to it, which is checked on
 * adding, on scrolling and after tiles slide forward. A tile's place in subControlArray, its frame
 * and its tag must agree, since deletion finds a tile by its tag and moves the ones behind it up.
 * awaitingDeleteLook_ remembers tiles that were still unbuilt when edit mode began.
 */
#include "Classes/Download/DownloadView.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<DownloadView> DownloadView::initWithParentView(const std::shared_ptr<kes::View>& view) {
  auto grid = std::make_shared<DownloadView>();
  grid->attachedView = view;
  grid->subControlArray.reserve(40);
  const kes::Size size = view->frame().size;
  grid->scrollView = std::make_shared<kes::ScrollView>(kes::Rect(0, 46, size.width, size.height));
  grid->scrollView->setPagingEnabled(true);
  grid->scrollView->setBounces(false);
  grid->scrollView->setContentOffset({0, 0});
  grid->scrollView->setContentSize({10240, 722});
  grid->scrollView->setDelegate(grid);
  return grid;
}

DownloadView::~DownloadView() { removeControls(); }

DownloadView::Grid DownloadView::gridForWidth(double parentWidth) {
  // A parent too narrow for one column still gets one, and one column has no gap.
  const double usable = std::max(0.0, parentWidth - 40);
  // For a width of 1024 and tiles 320 wide, 984 / 320 gives 3 columns, 64 is spare, and the gap is
  // (64 - 40) / 2 = 12.
  const unsigned columns = std::max(1u, static_cast<unsigned>(usable / kTileWidth));
  const unsigned spare = static_cast<unsigned>(std::max(0.0, parentWidth - columns * kTileWidth));
  const unsigned gap = columns > 1 && spare >= 40 ? (spare - 40) / (columns - 1) : 0;
  return {columns, gap};
}

kes::Rect DownloadView::Grid::tileFrame(unsigned index) const {
  // With 3 columns, tiles 320 wide and a gap of 12, tile 4 is in column 1 and row 1 of page 0:
  // left 352, top 171.
  const unsigned page = index / perPage(), inPage = index % perPage();
  const double left = (inPage % columns + columns * page) * (kTileWidth + gap) + page * 28.0 + 20;
  const double top = ((inPage / columns) % kRows) * 155.0 + 16;
  return {left, top, kTileWidth, kTileHeight};
}

DownloadView::Grid DownloadView::grid() const {
  auto parent = attachedView.lock();
  return gridForWidth(parent ? parent->bounds().width() : 1024);
}

void DownloadView::addSubControl(unsigned index, std::shared_ptr<DownloadProgressView> subControl) {
  subControl->setPos(grid().tileFrame(index));
  // The tile is always appended, so index must equal the number of tiles already held.
  subControlArray.push_back(subControl);
  scrollView->addSubview(subControl);
  subControl->delegate = shared_from_this();
  if (pageIsNearView(static_cast<unsigned>(subControlArray.size() - 1))) build(subControl);
  resetScrollViewPos();
}

std::pair<size_t, size_t> DownloadView::tilesNearView() const {
  const Grid g = grid();
  const double pageWidth = g.pageWidth();
  const long shown = std::max(0L, static_cast<long>(std::floor(scrollView->contentOffset().x / pageWidth)));
  // Covers the page before the shown one to the page after it; the end may lie beyond the array,
  // so buildTilesInView() clamps it.
  const size_t first = static_cast<size_t>(std::max(0L, shown - 1)) * g.perPage();
  return {first, static_cast<size_t>(shown + 2) * g.perPage()};
}

bool DownloadView::pageIsNearView(unsigned index) const {
  const auto [first, end] = tilesNearView();
  return index >= first && index < end;
}

void DownloadView::build(const std::shared_ptr<DownloadProgressView>& tile) {
  if (isBuilt(*tile)) return;
  tile->createSubViews();
  if (awaitingDeleteLook_.erase(tile.get())) tile->prepareForDeleting();
}

void DownloadView::buildTilesInView() {
  const auto [first, end] = tilesNearView();
  for (size_t i = first; i < std::min(end, subControlArray.size()); ++i) build(subControlArray[i]);
}

void DownloadView::resetScrollViewPos() {
  if (subControlArray.empty()) return;
  const Grid g = grid();
  // Rounds up: 13 tiles at 12 a page make 2 pages.
  const int pages = static_cast<int>((subControlArray.size() + g.perPage() - 1) / g.perPage());
  if (pages != pageCount) {
    pageCount = pages;
    if (auto listener = pagingDelegate.lock()) listener->updatePageCount(pages);
  }
  scrollView->setContentSize({pageCount * g.pageWidth(), 722});
}

void DownloadView::delSubControl(unsigned index) {
  const long last = static_cast<long>(subControlArray.size()) - 1;
  const long k = index;
  if (k > last) {
    resetScrollViewPos();
    return;
  }
  if (k == last) {
    removeTile(index);
    if (k == 0)
      if (auto listener = taskCleanDelegate.lock()) listener->onDownloadTasksCleaned();
    return;
  }
  // Runs from the end so that each tile reads its predecessor's frame and tag before those change;
  // forwards, every tile would land on the deleted one's place.
  for (long a = last; a >= k + 1 && a >= 1; --a) {
    auto tile = subControlArray[a];
    auto before = subControlArray[a - 1];
    const kes::Rect target = before->frame();
    kes::View::animate(kSlideSeconds, [tile, target] { tile->setFrame(target); });
    tile->setTag(before->tag());
  }
  removeTile(index);
  resetScrollViewPos();
  buildTilesInView();   // a tile slid in from the next page
}

void DownloadView::removeTile(unsigned index) {
  auto tile = subControlArray[index];
  subControlArray.erase(subControlArray.begin() + index);
  // The set holds bare addresses, so a removed tile must leave it before it is freed.
  awaitingDeleteLook_.erase(tile.get());
  std::weak_ptr<DownloadView> self = weak_from_this();
  kes::View::animate(
      kSlideSeconds, [tile] { tile->setAlpha(0); },
      [tile, self](bool) {
        tile->removeFromSuperview();
        if (auto grid = self.lock()) grid->resetScrollViewPos();
      });
}

void DownloadView::delSubControlByHashId(const std::string& hashId) {
  for (const auto& tile : subControlArray) {
    if (tile->hashID != hashId) continue;
    if (tile->tag() != -1) delSubControl(static_cast<unsigned>(tile->tag()));
    // The deletion may have erased an element of the array being walked, so the loop must end
    // here.
    return;
  }
}

void DownloadView::showAllDeleteBtn() {
  for (const auto& tile : subControlArray) {
    if (isBuilt(*tile)) tile->prepareForDeleting();
    else awaitingDeleteLook_.insert(tile.get());
  }
}

void DownloadView::hideAllDeleteBtn() {
  awaitingDeleteLook_.clear();
  for (const auto& tile : subControlArray)
    if (isBuilt(*tile)) tile->cancelDeleting();
}

void DownloadView::removeControls() {
  for (const auto& tile : subControlArray) tile->removeFromSuperview();
}

void DownloadView::scrollViewDidScroll(kes::ScrollView& view) {
  const double pageWidth = grid().pageWidth();
  // Counts pages from 1 and turns 200 points early: with pages 1024 wide, offset 823 is page 1 and
  // 824 is page 2.
  currentPage = static_cast<int>(std::trunc((view.contentOffset().x + 200) / pageWidth + 1));
  buildTilesInView();
  if (auto listener = pagingDelegate.lock()) listener->updateCurrentPageIndex(currentPage);
}
