// The keyword tips of the search panel: a drop-down list of suggestions for
// the text being typed, "staff" and "filter" tips with the number of titles
// behind them. Each request replaces the distributor of the one before,
// which cancels it, so the list only ever shows the newest request's tips.
// A chosen tip closes the panel and searches its keyword with its type.
//
// Make it with initWithFrame(); its view is added to the given parent. The
// search panel owns it; it owns its distributor. The panel (moveSBarDelegate)
// is held weakly. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/Common/BaseViewController.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/UIKit/TableView.h"

class SearchKeyWordDistribute;
class moveSearchBarOutDelegate;

class SearchKeyWordViewController : public BaseViewController,
                                    public kes::TableViewDataSource,
                                    public kes::TableViewDelegate,
                                    public UIReloadDataDelegate {
 public:
  static constexpr double kRowHeight = 46;
  static constexpr size_t kMaxCountedTextLength = 35;

  static std::shared_ptr<SearchKeyWordViewController> initWithFrame(const kes::Rect& frame,
                                                                    const std::shared_ptr<kes::View>& superView,
                                                                    const kes::Color& BKcolor);

  std::shared_ptr<SearchKeyWordDistribute> keyWordDistribute;
  std::weak_ptr<moveSearchBarOutDelegate> moveSBarDelegate;
  std::string searchWord;
  std::vector<std::string> keyWordArray;
  std::shared_ptr<kes::TableView> keyWordTableView;
  std::vector<kes::Json> extraArray;   // a tip's title count, or the number 0
  std::vector<std::string> typeArray;

  void setMoveSBarDelegate(std::weak_ptr<moveSearchBarOutDelegate> delegate) { moveSBarDelegate = std::move(delegate); }
  void setSearchWord(const std::string& word) { searchWord = word; }
  void requestForData();
  void clearArrays();
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;

  // Whether tip i shows its title count, and the row text it shows.
  bool showsCount(size_t index) const;
  std::string rowText(size_t index) const;

  int tableViewNumberOfRowsInSection(kes::TableView& tableView, int section) override;
  std::shared_ptr<kes::TableViewCell> tableViewCellForRowAtIndexPath(kes::TableView& tableView,
                                                                     const kes::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(kes::TableView&, const kes::IndexPath&) override { return kRowHeight; }
  void tableViewDidSelectRowAtIndexPath(kes::TableView& tableView, const kes::IndexPath& indexPath) override;

 private:
  void initTableView();
  void drawRowLines(kes::TableViewCell& cell, size_t index) const;
  std::weak_ptr<SearchKeyWordViewController> weakSelf();
};
