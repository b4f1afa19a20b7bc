// What a table view tells (and asks of) its delegate, besides the scrolling
// reports of ScrollViewDelegate. Every operation is optional. Main thread;
// the table does not retain its delegate.
#pragma once

#include "Platform/UIKit/IndexPath.h"
#include "Platform/UIKit/ScrollViewDelegate.h"

namespace kes {

class TableView;

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // The table's rowHeight() unless answered.
  virtual double tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
  // After a tap has selected the row.
  virtual void tableViewDidSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {}
};

}  // namespace kes
