/*
 * Shows rows as cells while keeping cells in place just for the rows in view. reloadData() asks
 * for counts and heights and stores row positions in sections_; layoutVisibleCells() then fills
 * visible_ and returns cells that left to reusePool_, by identifier. Scrolling repeats that second
 * half through contentOffsetDidChange(). Setters that can change the rows clear loaded_ and ask
 * for layout, so the next layoutSubviews() reloads. laying_ is true during data-source calls and
 * keeps them from re-entering the layout.
 */
#include "Platform/UIKit/TableView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/Log.h"

namespace kes {

double TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath&) {
  return tableView.rowHeight();
}

TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), style_(style) {
  setBackgroundColor(Color::whiteColor());
}

TableView::~TableView() = default;

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  loaded_ = false;
  setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  tableDelegate_ = delegate;
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate));
  loaded_ = false;   // row heights may come from the new delegate
  setNeedsLayout();
}

void TableView::setRowHeight(double height) {
  rowHeight_ = height;
  loaded_ = false;
  setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
  separatorStyle_ = style;
  // Pooled cells are not touched; layoutVisibleCells() styles them when they come back.
  for (const auto& [path, cell] : visible_) styleCell(*cell, path);
}

void TableView::setSeparatorColor(const Color& color) {
  separatorColor_ = color;
  for (const auto& [path, cell] : visible_) styleCell(*cell, path);
}

// --- Loading ---

void TableView::reloadData() {
  if (laying_) {   // asked from inside a data-source call: do it when that is over
    loaded_ = false;
    setNeedsLayout();
    return;
  }
  // Set before the data source is called: a callback that asks for another reload clears it again,
  // and layoutVisibleCells() then requests a new layout pass.
  loaded_ = true;
  // The old cells reach the pool before new ones are requested, so the data source can dequeue
  // them.
  recycleAll();
  selected_.reset();
  measureRows();
  layoutVisibleCells();
}

void TableView::measureRows() {
  sections_.clear();
  auto source = dataSource_.lock();
  // top runs on across sections, so rowTops holds content coordinates: heights 44, 44 and 60 give
  // tops 0, 44 and 88 and a content height of 148. Negative heights count as 0.
  double top = 0;
  if (source) {
    laying_ = true;
    const int count = std::max(0, source->numberOfSectionsInTableView(*this));
    for (int s = 0; s < count; ++s) {
      Section section;
      const int rows = std::max(0, source->tableViewNumberOfRowsInSection(*this, s));
      for (int r = 0; r < rows; ++r) {
        auto delegate = tableDelegate_.lock();
        const double h = delegate ? delegate->tableViewHeightForRowAtIndexPath(*this, {s, r}) : rowHeight_;
        section.rowTops.push_back(top);
        section.rowHeights.push_back(std::max(0.0, h));
        top += std::max(0.0, h);
      }
      sections_.push_back(std::move(section));
    }
    laying_ = false;
  }
  setContentSize(Size(bounds().width(), top));
}

// Takes the most recently pooled cell, or returns null when the data source has to create one.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  auto it = reusePool_.find(identifier);
  if (it == reusePool_.end() || it->second.empty()) return nullptr;
  auto cell = it->second.back();
  it->second.pop_back();
  cell->prepareForReuse();
  return cell;
}

void TableView::recycle(const IndexPath& indexPath) {
  auto it = visible_.find(indexPath);
  if (it == visible_.end()) return;
  auto cell = it->second;
  // recycleAll() passes a reference to the key held in this entry, so indexPath must not be read
  // after the erase.
  visible_.erase(it);
  if (cell->superview() == this) cell->removeFromSuperview();
  if (!cell->reuseIdentifier().empty()) reusePool_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::recycleAll() {
  while (!visible_.empty()) recycle(visible_.begin()->first);
}

void TableView::styleCell(TableViewCell& cell, const IndexPath&) const {
  cell.setSeparator(separatorStyle_ == TableViewCellSeparatorStyle::SingleLine, separatorColor_);
}

// Gives every row in view its cell, at its place, and sends the rest to the pool.
void TableView::layoutVisibleCells() {
  if (laying_) return;
  const double top = bounds().y(), bottom = bounds().maxY(), width = bounds().width();
  std::vector<IndexPath> wanted;
  for (int s = 0; s < numberOfSections(); ++s) {
    const Section& section = sections_[s];
    // Binary search for the first row that starts below the top edge, then one step back to the
    // row crossing it: with tops 0, 44, 88 and the edge at 50 it finds index 2 and starts at 1.
    // The max covers a section that begins further down.
    auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), top);
    int r = std::max(0, static_cast<int>(first - section.rowTops.begin()) - 1);
    for (; r < static_cast<int>(section.rowTops.size()); ++r) {
      const double y = section.rowTops[r], h = section.rowHeights[r];
      if (y >= bottom) break;
      if (y + h > top && h > 0) wanted.push_back({s, r});
    }
  }
  // Collected first because recycle() erases from visible_, which must not happen during the loop
  // over it. The search relies on wanted being in section, then row order, as built above.
  std::vector<IndexPath> gone;
  for (const auto& [path, cell] : visible_)
    if (!std::binary_search(wanted.begin(), wanted.end(), path)) gone.push_back(path);
  // Done before new cells are requested, so a row scrolling in can reuse the cell that just
  // scrolled out.
  for (const auto& path : gone) recycle(path);

  auto source = dataSource_.lock();
  for (const auto& path : wanted) {
    std::shared_ptr<TableViewCell> cell;
    if (auto it = visible_.find(path); it != visible_.end()) {
      cell = it->second;
    } else {
      if (!source) break;
      laying_ = true;
      cell = source->tableViewCellForRowAtIndexPath(*this, path);
      laying_ = false;
      if (!cell) {
        KES_LOG_ERROR();
        continue;
      }
      // A cell handed out twice leaves the row it stood for.
      for (auto it = visible_.begin(); it != visible_.end(); ++it)
        if (it->second == cell) {
          visible_.erase(it);
          break;
        }
      // A data source may hand back a cell that is still pooled; left there, it could be dequeued
      // for a second row while on show.
      auto& pool = reusePool_[cell->reuseIdentifier()];
      pool.erase(std::remove(pool.begin(), pool.end(), cell), pool.end());
      visible_[path] = cell;
      // A reused cell may still carry another row's selection, so the state is set both ways.
      cell->setSelected(selected_ == path);
      styleCell(*cell, path);
      insertSubviewAtIndex(cell, 0);
    }
    const Section& section = sections_[path.section];
    cell->setFrame(Rect(0, section.rowTops[path.row], width, section.rowHeights[path.row]));
  }
  if (!loaded_) setNeedsLayout();   // a reload was asked for meanwhile
}

void TableView::layoutSubviews() {
  if (!loaded_) {
    reloadData();
    return;
  }
  if (contentSize().width != bounds().width()) setContentSize(Size(bounds().width(), contentSize().height));
  layoutVisibleCells();
}

void TableView::contentOffsetDidChange() {
  if (loaded_) layoutVisibleCells();
}

// --- Queries ---

bool TableView::validIndexPath(const IndexPath& p) const {
  return p.section >= 0 && p.section < numberOfSections() && p.row >= 0 && p.row < numberOfRowsInSection(p.section);
}

int TableView::numberOfRowsInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int>(sections_[section].rowTops.size());
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& p) const {
  if (!validIndexPath(p)) return {};
  const Section& s = sections_[p.section];
  return {0, s.rowTops[p.row], bounds().width(), s.rowHeights[p.row]};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const {
  if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
  for (int s = 0; s < numberOfSections(); ++s) {
    const Section& section = sections_[s];
    // Top edge included, bottom excluded: with 44 point rows, y 44 belongs to the second row, and
    // a row of height 0 is never hit.
    for (int r = 0; r < static_cast<int>(section.rowTops.size()); ++r)
      if (point.y >= section.rowTops[r] && point.y < section.rowTops[r] + section.rowHeights[r]) return IndexPath{s, r};
  }
  return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  for (const auto& [path, c] : visible_)
    if (c.get() == &cell) return path;
  return std::nullopt;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& p) const {
  auto it = visible_.find(p);
  return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  std::vector<std::shared_ptr<TableViewCell>> cells;
  for (const auto& [path, cell] : visible_) cells.push_back(cell);
  return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
  std::vector<IndexPath> paths;
  for (const auto& [path, cell] : visible_) paths.push_back(path);
  return paths;
}

// --- Scrolling and selection ---

void TableView::scrollToRowAtIndexPath(const IndexPath& p, TableViewScrollPosition position, bool animated) {
  // Row positions come from a load, so a pending one is done now rather than at the next layout.
  if (!loaded_) reloadData();
  if (!validIndexPath(p)) {
    KES_LOG_ERROR();
    return;
  }
  const Rect row = rectForRowAtIndexPath(p);
  const double h = bounds().height(), now = contentOffset().y;
  double y = now;
  // For a row from 1000 to 1044 in a 400 high view, Top gives 1000, Middle 822 and Bottom 644.
  // None moves the least needed: from offset 0 it also gives 644, and a row fully in view stays
  // put.
  switch (position) {
    case TableViewScrollPosition::Top: y = row.y(); break;
    case TableViewScrollPosition::Middle: y = row.midY() - h * 0.5; break;
    case TableViewScrollPosition::Bottom: y = row.maxY() - h; break;
    case TableViewScrollPosition::None:
      if (row.y() < now) y = row.y();
      else if (row.maxY() > now + h) y = row.maxY() - h;
      break;
  }
  y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset(Point(contentOffset().x, y), animated);
}

// The did-select call to the delegate is made in tappedContentAt(), not here. None means no
// scrolling in this method, while scrollToRowAtIndexPath() takes it as the shortest scroll.
void TableView::selectRowAtIndexPath(const IndexPath& p, bool animated, TableViewScrollPosition position) {
  if (!validIndexPath(p)) return;
  if (selected_ && *selected_ != p) deselectRowAtIndexPath(*selected_, false);
  selected_ = p;
  if (auto cell = cellForRowAtIndexPath(p)) cell->setSelected(true, animated);
  if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(p, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& p, bool animated) {
  if (auto cell = cellForRowAtIndexPath(p)) cell->setSelected(false, animated);
  if (selected_ == p) selected_.reset();
}

void TableView::tappedContentAt(Point point) {
  if (!allowsSelection_) return;
  const auto path = indexPathForRowAtPoint(point);
  if (!path) return;
  // The delegate may drop the last outside reference to the table in its callback; this one keeps
  // it alive until the method returns.
  auto keep = shared_from_this();
  selectRowAtIndexPath(*path, false, TableViewScrollPosition::None);
  if (auto d = tableDelegate_.lock()) d->tableViewDidSelectRowAtIndexPath(*this, *path);
}

}  // namespace kes
