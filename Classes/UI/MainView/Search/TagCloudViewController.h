// The hot-keyword cloud of the search panel: the title "热门搜索" over rows
// of rounded keyword boxes, up to three a row and five rows shown. One cloud
// serves one request: it asks once for the hot keywords, lays them out once
// and appears over 2 s, during which its boxes take no touches. A touched
// box closes the search panel and searches its keyword with the type "all".
//
// Make it with initWithFrame(); its view is added to the given parent. The
// panel owns the cloud; the cloud owns its distributor and its boxes (the
// table's cells hold them while shown). The event delegate is held weakly.
// Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/Common/BaseViewController.h"
#include "Classes/UI/MainView/Search/KesLabelTouchDelegate.h"
#include "Classes/UI/MainView/Search/KesTouchLabelBorderColorDelegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"

class KesTouchAbleLabel;
class TagCloudDistribute;
class TagCloudItemEntity;
class TagsCloudEventsDelegate;

class TagCloudViewController : public BaseViewController,
                               public kes::TableViewDataSource,
                               public kes::TableViewDelegate,
                               public KesLabelTouchDelegate,
                               public KesTouchLabelBorderColorDelegate,
                               public UIReloadDataDelegate {
 public:
  // Where the boxes go: each keyword's frame within its layout row, the row
  // of each keyword (from 0), and how many rows were opened.
  struct Layout {
    std::vector<kes::Rect> frames;
    std::vector<int> rows;
    int rowCount = 0;
  };

  static constexpr double kEnterSeconds = 2.0;
  static constexpr double kRowHeight = 50;
  static constexpr int kMaxShownRows = 5;
  static constexpr double kMaxDisplayWidth = 340;
  static constexpr size_t kShortenedLength = 22;

  static std::shared_ptr<TagCloudViewController> initWithFrame(const kes::Rect& frame,
                                                               const std::shared_ptr<kes::View>& superView,
                                                               const kes::Color& BKcolor);

  std::vector<std::shared_ptr<TagCloudItemEntity>> hotTipsDataArray;
  std::vector<std::shared_ptr<KesTouchAbleLabel>> hotTipsLabelArray;    // one box per keyword
  std::vector<std::string> hotTipsKeyWordArray;                         // display texts
  std::array<int, 6> rowCounters{};   // boxes in layout rows 1 to 6 (numOffirRow ... numOfSixRow)
  std::string Key;                    // the keyword last touched
  std::shared_ptr<TagCloudDistribute> tagCloudDistribute;
  std::weak_ptr<TagsCloudEventsDelegate> eventDelegate;
  std::shared_ptr<kes::View> indicatorView;
  std::shared_ptr<kes::ActivityIndicatorView> indicator;
  std::shared_ptr<kes::TableView> hotTipsLayoutTable;
  std::shared_ptr<kes::Label> titleLabel;

  void setEventDelegate(std::weak_ptr<TagsCloudEventsDelegate> delegate) { eventDelegate = std::move(delegate); }
  void requestForHotTips();
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;

  // The keyword's text without surrounding spaces and tabs, shortened to 22
  // characters and "..." when wider than 340 points in the box font.
  static std::string displayTextFor(const std::string& key);
  // Rows of up to three boxes within a view of that width; see the .cpp.
  static Layout prepareTipsWithKeyWords(const std::vector<double>& widths, double viewWidth);
  // Rows the table shows for that many layout rows: at least 2, at most 5.
  static int shownRowsFor(int rowCount);
  static kes::Font boxFont();

  void KesLabelTouch(KesTouchAbleLabel& label, int touchesWtihTag) override;
  void changeBorderColor(KesTouchAbleLabel& label) override;

  int tableViewNumberOfRowsInSection(kes::TableView& tableView, int section) override;
  std::shared_ptr<kes::TableViewCell> tableViewCellForRowAtIndexPath(kes::TableView& tableView,
                                                                     const kes::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(kes::TableView&, const kes::IndexPath&) override { return kRowHeight; }

 private:
  void getHotTipsKeyWord();
  void layoutBoxes();
  void SetHotTipsLabel(const std::string& text, const kes::Rect& frame);
  void setHotTipsStyleWhenAnimation();
  void addHotTipsLabelToView();
  void doEnterAnimation();
  void horizenAnimate(double offset);
  void requestForSRData();
  void showIndicatorView();
  void removeIndicatorView();
  std::weak_ptr<TagCloudViewController> weakSelf();

  std::vector<int> boxRows_;   // layout row of each box, from 0
  int rowCount_ = 0;
};
