// A column of rows in one or more sections (plain style), scrolling
// vertically in its own coordinates; turned a quarter turn it makes a
// horizontal pager whose rows run left to right. Only the rows in view
// have cells: a cell that scrolls out, or that a reload drops, waits in the
// reuse pool under its identifier until the data source takes it back with
// dequeueReusableCellWithIdentifier(). The data source is asked for a cell
// each time a row comes into view. reloadData() counts rows and rebuilds
// the cells in view at once. A tap on a row selects it and tells the
// delegate. Main thread only; the table owns its cells, not its data
// source or delegate (both locked for each call).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/IndexPath.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TableViewCell.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

namespace kes {

enum class TableViewStyle { Plain = 0 };
enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1 };
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };

class TableView : public ScrollView {
 public:
  explicit TableView(const Rect& frame, TableViewStyle style = TableViewStyle::Plain);
  ~TableView() override;

  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  std::shared_ptr<TableViewDelegate> delegate() const { return tableDelegate_.lock(); }

  TableViewStyle style() const { return style_; }
  double rowHeight() const { return rowHeight_; }   // 44 unless set
  void setRowHeight(double height);
  TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style);
  Color separatorColor() const { return separatorColor_; }
  void setSeparatorColor(const Color& color);
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

  void reloadData();
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);

  int numberOfSections() const { return static_cast<int>(sections_.size()); }
  int numberOfRowsInSection(int section) const;
  Rect rectForRowAtIndexPath(const IndexPath& indexPath) const;
  std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  // The cell of a row in view; null for rows out of view.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;
  // Top to bottom.
  std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleRows() const;

  void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

  void layoutSubviews() override;

 protected:
  void contentOffsetDidChange() override;
  void tappedContentAt(Point point) override;

 private:
  struct Section {
    std::vector<double> rowTops;   // each row's top, in content coordinates
    std::vector<double> rowHeights;
  };

  bool validIndexPath(const IndexPath& indexPath) const;
  void measureRows();
  void layoutVisibleCells();
  void recycle(const IndexPath& indexPath);
  void recycleAll();
  void styleCell(TableViewCell& cell, const IndexPath& indexPath) const;

  TableViewStyle style_;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> tableDelegate_;
  double rowHeight_ = 44;
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
  Color separatorColor_ = Color::colorWithWhite(0.88, 1);
  bool allowsSelection_ = true;

  std::vector<Section> sections_;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusePool_;
  std::optional<IndexPath> selected_;
  bool loaded_ = false;
  bool laying_ = false;
};

}  // namespace kes
