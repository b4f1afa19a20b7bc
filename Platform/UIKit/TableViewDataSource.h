// What a table view asks of the object that owns its rows. The row count
// and the cell are required; one section unless told otherwise. Called on
// the main thread while the table loads and scrolls; the table does not
// retain its data source.
#pragma once

#include <memory>

#include "Platform/UIKit/IndexPath.h"

namespace kes {

class TableView;
class TableViewCell;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;

  virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
  // Asked each time the row comes into view; take a cell from
  // dequeueReusableCellWithIdentifier() when one waits.
  virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                        const IndexPath& indexPath) = 0;
  virtual int numberOfSectionsInTableView(TableView& tableView) { return 1; }
};

}  // namespace kes
