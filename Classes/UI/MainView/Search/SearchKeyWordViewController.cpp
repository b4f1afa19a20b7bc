/*
 * Turns a typed word into a list of tips and a tapped tip into a search. requestForData() sends
 * the word, and the reply comes back through ReloadDataWithType(), which rebuilds three parallel
 * arrays of keyword, type and count. The table callbacks read those arrays by row number, so an
 * entry must be added to or dropped from all three together. A tap passes the row's keyword and
 * type to SearchResultFactory after the panel has been told to close.
 */
#include "Classes/UI/MainView/Search/SearchKeyWordViewController.h"

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/UI/MainView/Model/SearchKeyWordDistribute.h"
#include "Classes/UI/MainView/Model/SearchKeyWordEntity.h"
#include "Classes/UI/MainView/Model/SearchKeyWordItemEntity.h"
#include "Classes/UI/MainView/Search/SearchResultFactory.h"
#include "Classes/UI/MainView/Search/moveSearchBarOutDelegate.h"
#include "Platform/Foundation/Utf8Text.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

namespace {

constexpr const char* kCellIdentifier = "cell";
constexpr int kCountLabelTag = 2001;
constexpr int kLineTag = 2002;

kes::Font cellFont() { return kes::Font::fontWithName("HelveticaNeue", 16); }

bool isCountedType(const std::string& type) { return type == "staff" || type == "filter"; }

// A JSON string is returned bare because dump() would keep its quotes: "12" as a string and 12 as
// a number both give 12.
std::string jsonText(const kes::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

}  // namespace

std::shared_ptr<SearchKeyWordViewController> SearchKeyWordViewController::initWithFrame(
    const kes::Rect& frame, const std::shared_ptr<kes::View>& superView, const kes::Color& BKcolor) {
  auto tips = std::make_shared<SearchKeyWordViewController>();
  tips->view()->setFrame(frame);
  tips->view()->setClipsToBounds(true);
  tips->view()->setBackgroundColor(BKcolor);
  // The table takes its size from the view's bounds and its delegates from shared_from_this(), so
  // this must follow setFrame() and the creation of the shared pointer. A null superView leaves
  // the view unattached.
  tips->initTableView();
  if (superView) superView->addSubview(tips->view());
  return tips;
}

std::weak_ptr<SearchKeyWordViewController> SearchKeyWordViewController::weakSelf() {
  return std::static_pointer_cast<SearchKeyWordViewController>(shared_from_this());
}

void SearchKeyWordViewController::initTableView() {
  keyWordTableView = std::make_shared<kes::TableView>(view()->bounds());
  keyWordTableView->setBackgroundColor(kes::Color::clearColor());
  keyWordTableView->setSeparatorStyle(kes::TableViewCellSeparatorStyle::None);
  keyWordTableView->setBounces(false);
  keyWordTableView->setRowHeight(kRowHeight);
  keyWordTableView->setDataSource(std::static_pointer_cast<kes::TableViewDataSource>(weakSelf().lock()));
  keyWordTableView->setDelegate(std::static_pointer_cast<kes::TableViewDelegate>(weakSelf().lock()));
  view()->addSubview(keyWordTableView);
}

// ---- the request ----

void SearchKeyWordViewController::requestForData() {
  // Dropping the previous distributor cancels its request: only the newest
  // keystroke's tips can arrive.
  keyWordDistribute = std::make_shared<SearchKeyWordDistribute>();
  // Set before the request goes out, so that the reply has a receiver whenever it comes.
  keyWordDistribute->reloadDelegate = std::static_pointer_cast<UIReloadDataDelegate>(weakSelf().lock());
  keyWordDistribute->requestSearchTipWithKey(searchWord, "6");
}

void SearchKeyWordViewController::clearArrays() {
  keyWordArray.clear();
  extraArray.clear();
  typeArray.clear();
}

void SearchKeyWordViewController::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>&) {
  clearArrays();
  auto entity = keyWordDistribute ? keyWordDistribute->keyWordEntity : nullptr;
  if (entity) {
    for (const auto& tip : entity->list) {
      // A tip without a keyword is skipped before any push, which keeps the three arrays aligned.
      if (!tip || tip->key.empty()) continue;
      keyWordArray.push_back(tip->key);
      typeArray.push_back(tip->type);
      // The count is taken only from a one-element array on a counted type. A "staff" tip with
      // extra [12] stores 12; with [] or [3, 4] it stores 0, which showsCount() treats as no
      // count.
      const bool counted = isCountedType(tip->type) && tip->extra.is_array() && tip->extra.size() == 1;
      extraArray.push_back(counted ? tip->extra[0] : kes::Json(0));
    }
  }
  // With no tips, or no entity at all, the table is hidden and not reloaded; the next reply that
  // has tips shows it again.
  keyWordTableView->setHidden(keyWordArray.empty());
  if (!keyWordArray.empty()) keyWordTableView->reloadData();
}

// ---- rows ----

bool SearchKeyWordViewController::showsCount(size_t index) const {
  if (index >= typeArray.size() || index >= extraArray.size() || !isCountedType(typeArray[index])) return false;
  const kes::Json& extra = extraArray[index];
  return !extra.is_null() && !(extra.is_number() && extra == 0);
}

std::string SearchKeyWordViewController::rowText(size_t index) const {
  const std::string text = "  " + keyWordArray[index];
  // The limit includes the two leading spaces and counts code points, so no UTF-8 character is
  // split. With a count shown, a 33-character keyword makes 35 and stays whole; one of 34 makes 36
  // and is cut to its first 33 characters plus "...".
  if (showsCount(index) && kes::Utf8Text::codePointCount(text) > kMaxCountedTextLength)
    return kes::Utf8Text::prefix(text, kMaxCountedTextLength) + "...";
  return text;
}

int SearchKeyWordViewController::tableViewNumberOfRowsInSection(kes::TableView&, int) {
  return static_cast<int>(keyWordArray.size());
}

std::shared_ptr<kes::TableViewCell> SearchKeyWordViewController::tableViewCellForRowAtIndexPath(
    kes::TableView& table, const kes::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) {
    cell = std::make_shared<kes::TableViewCell>(kes::TableViewCellStyle::Default, kCellIdentifier);
    auto selected = std::make_shared<kes::View>();
    selected->setBackgroundColor(kes::Color::colorWithWhite(0.8, 0.45));
    cell->setSelectedBackgroundView(selected);
    cell->setBackgroundColor(kes::Color::clearColor());
  }
  kes::Label& label = cell->textLabel();
  // A reused cell still carries the count and lines of its former row, so they are removed before
  // new ones are added. Both loops walk a copy, since removal changes the subview list; the tag
  // check spares the cell's other content.
  for (const auto& child : std::vector(label.subviews())) child->removeFromSuperview();
  for (const auto& child : std::vector(cell->contentView().subviews()))
    if (child->tag() == kLineTag) child->removeFromSuperview();
  const size_t index = static_cast<size_t>(indexPath.row);
  // clearArrays() can empty the lists without reloading the table, so a row may be asked for that
  // no longer has a tip.
  if (index >= keyWordArray.size()) return cell;

  if (showsCount(index)) {
    auto count = std::make_shared<kes::Label>(kes::Rect(285, 0, 90, kRowHeight));
    count->setTag(kCountLabelTag);
    count->setTextAlignment(kes::TextAlignment::Right);
    count->setText(jsonText(extraArray[index]) + "部");
    count->setFont(cellFont());
    count->setTextColor(kes::Color::blackColor());
    count->setBackgroundColor(kes::Color::clearColor());
    label.addSubview(count);
  }
  label.setText(rowText(index));
  label.setFont(cellFont());
  label.setTextColor(kes::Color::colorWithWhite(0.27, 1.0));
  label.setHighlightedTextColor(kes::Color::colorWithWhite(0.27, 1.0));
  label.setBackgroundColor(kes::Color::clearColor());
  drawRowLines(*cell, index);
  return cell;
}

// A white line over every row but the first, a grey one under every row and
// a white one under the last: the rows read as raised strips.
void SearchKeyWordViewController::drawRowLines(kes::TableViewCell& cell, size_t index) const {
  auto line = [&](double y, const kes::Color& color) {
    auto view = std::make_shared<kes::View>(kes::Rect(14, y, 384, 1));
    view->setTag(kLineTag);
    view->setBackgroundColor(color);
    cell.contentView().addSubview(view);
  };
  // With three tips, row 0 gets grey at y 45, row 1 white at 0 and grey at 45, and row 2 also
  // white at 46.
  const kes::Color white = kes::Color::colorWithWhite(1, 0.8), grey = kes::Color::colorWithWhite(0.8, 0.8);
  if (index > 0) line(0, white);
  line(kRowHeight - 1, grey);
  if (index + 1 == keyWordArray.size()) line(kRowHeight, white);
}

void SearchKeyWordViewController::tableViewDidSelectRowAtIndexPath(kes::TableView&, const kes::IndexPath& indexPath) {
  // A negative row becomes a huge size_t, so the one check below covers both ends.
  const size_t index = static_cast<size_t>(indexPath.row);
  if (index >= keyWordArray.size()) return;
  auto keep = shared_from_this();   // the panel may drop the list while this runs
  // Copied before the panel is called: keep holds this object alive, but its arrays could still be
  // cleared during that call.
  const std::string key = keyWordArray[index];
  const std::string type = index < typeArray.size() ? typeArray[index] : "";
  if (auto panel = moveSBarDelegate.lock()) panel->searchMenuViewMoveRight();
  SearchResultFactory::shareInstance().createSRView(key, type);
}
