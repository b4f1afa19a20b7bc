/*
 * Fetches hot search words, shows them as rows of touchable boxes and starts a search for the one
 * touched. requestForHotTips sends the request and ReloadDataWithType takes the answer through
 * fixed steps: display texts, boxes with their frames, style, table, appearance. The arrays of
 * words, display texts, boxes and box rows share one index, so they are rebuilt together in that
 * order; a touch uses the index to get from a box back to its full word.
 */
#include "Classes/UI/MainView/Search/TagCloudViewController.h"

#include <algorithm>

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/UI/MainView/Model/TagCloudDistribute.h"
#include "Classes/UI/MainView/Model/TagCloudEntity.h"
#include "Classes/UI/MainView/Model/TagCloudItemEntity.h"
#include "Classes/UI/MainView/Search/KesTouchAbleLabel.h"
#include "Classes/UI/MainView/Search/SearchResultFactory.h"
#include "Classes/UI/MainView/Search/TagsCloudEventsDelegate.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Utf8Text.h"

namespace {

constexpr const char* kCellIdentifier = "DisplayCellID";
constexpr double kBoxHeight = 36, kBoxTop = 12, kBoxPadding = 30, kFirstBoxX = 14;

std::string trimSpacesAndTabs(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string keyOf(const std::shared_ptr<TagCloudItemEntity>& word) {
  // A null word counts as an empty key and keeps its place, so that the indexes still match.
  return word ? word->key : "";
}

}  // namespace

std::shared_ptr<TagCloudViewController> TagCloudViewController::initWithFrame(
    const kes::Rect& frame, const std::shared_ptr<kes::View>& superView, const kes::Color& BKcolor) {
  auto cloud = std::make_shared<TagCloudViewController>();
  cloud->view()->setFrame(frame);
  cloud->view()->setBackgroundColor(BKcolor);
  if (superView) superView->addSubview(cloud->view());
  return cloud;
}

std::weak_ptr<TagCloudViewController> TagCloudViewController::weakSelf() {
  return std::static_pointer_cast<TagCloudViewController>(shared_from_this());
}

kes::Font TagCloudViewController::boxFont() { return kes::Font::fontWithName("HelveticaNeue", 16); }

// ---- the request ----

void TagCloudViewController::requestForHotTips() {
  tagCloudDistribute = std::make_shared<TagCloudDistribute>();
  // The delegate and the indicator are set up before the request, so an answer that comes back at
  // once finds both.
  tagCloudDistribute->reloadDelegate = std::static_pointer_cast<UIReloadDataDelegate>(weakSelf().lock());
  showIndicatorView();
  tagCloudDistribute->requestHotTips();
}

void TagCloudViewController::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>&) {
  removeIndicatorView();
  auto entity = tagCloudDistribute ? tagCloudDistribute->tagCloudEntity : nullptr;
  // The entity passed in is not looked at: a missing result or an empty list is what tells a
  // failure.
  hotTipsDataArray = entity ? entity->list : std::vector<std::shared_ptr<TagCloudItemEntity>>();
  if (hotTipsDataArray.empty()) return;   // failed, cancelled or empty: the cloud stays blank
  getHotTipsKeyWord();
  layoutBoxes();
  setHotTipsStyleWhenAnimation();
  addHotTipsLabelToView();
  doEnterAnimation();
}

// ---- display texts and layout ----

std::string TagCloudViewController::displayTextFor(const std::string& key) {
  const std::string text = trimSpacesAndTabs(key);
  // Measured in boxFont(), the font the boxes are drawn with; with another the fit and the box
  // widths would be wrong. A text of exactly kMaxDisplayWidth stays whole.
  if (boxFont().sizeWithText(text).width <= kMaxDisplayWidth) return text;
  return kes::Utf8Text::prefix(text, kShortenedLength) + "...";
}

void TagCloudViewController::getHotTipsKeyWord() {
  hotTipsKeyWordArray.clear();
  for (const auto& item : hotTipsDataArray) hotTipsKeyWordArray.push_back(displayTextFor(keyOf(item)));
}

// Keywords go in order into rows of up to three boxes, each box 30 points
// wider than its text and 14 points from the one before. A box joins the row
// while its text is narrower than what the row has left; otherwise the row
// ends and the box opens the next one. A keyword too wide even to open a
// row gets a row of its own, its box cut at the view's edge.
TagCloudViewController::Layout TagCloudViewController::prepareTipsWithKeyWords(const std::vector<double>& widths,
                                                                               double viewWidth) {
  // Works on text widths. In a view 500 wide the budget is 450: a text of 100 gets its box at 14
  // and leaves 450 - 100 - 58 = 292, a text of 150 goes to 158 and leaves 98, a text of 90 goes to
  // 352 and ends at 472. Being narrower than what is left keeps second and third boxes more than
  // 20 points from the view's edge.
  const double budget = viewWidth - 50;
  Layout layout;
  int slot = 0;
  double remaining = budget, first = 0, second = 0;
  auto place = [&](double x, double t) {
    layout.frames.push_back({x, kBoxTop, t + kBoxPadding, kBoxHeight});
    layout.rows.push_back(layout.rowCount - 1);
  };
  auto endRow = [&] {
    // Skips to the first place of the next row: 4 and 5 both become 6.
    slot = (slot / 3 + 1) * 3;
    remaining = budget;
  };
  for (double t : widths) {
    // The row is closed before the switch, so a word that does not fit falls into case 0 and opens
    // a new row. A text exactly as wide as the room left does not fit.
    if (slot % 3 == 1 && !(t < remaining)) endRow();
    else if (slot % 3 == 2 && !(t < remaining)) endRow();
    switch (slot % 3) {
      case 0:
        ++layout.rowCount;
        if (t < remaining) {
          place(kFirstBoxX, t);
          remaining = budget - t - 58;
          first = t;
        } else {
          // A text of 460 in a view of 500 is cut to 500 - 20 - 14 - 30 = 436, so the box is 466
          // wide and ends at 480.
          place(kFirstBoxX, std::min(t, viewWidth - 20 - kFirstBoxX - kBoxPadding));
          endRow();
          // endRow() has already moved slot to the next row; the increment below would skip that
          // row's first place.
          continue;
        }
        break;
      case 1:
        // 58 is the left margin 14, the padding 30 and the gap 14; 102 adds another padding and
        // gap. Both have to change along with those constants.
        place(first + 58, t);
        remaining = budget - first - t - 102;
        second = t;
        break;
      default:
        place(first + second + 102, t);
        remaining = budget;
        break;
    }
    ++slot;
  }
  return layout;
}

// A single row still gives 2, and larger counts are cut at kMaxShownRows, which must not be below
// 2 for std::clamp.
int TagCloudViewController::shownRowsFor(int rowCount) { return std::clamp(rowCount, 2, kMaxShownRows); }

void TagCloudViewController::layoutBoxes() {
  std::vector<double> widths;
  for (const auto& text : hotTipsKeyWordArray) widths.push_back(boxFont().sizeWithText(text).width);
  const Layout layout = prepareTipsWithKeyWords(widths, view()->frame().width());
  rowCounters.fill(0);
  for (int row : layout.rows)
    if (row < static_cast<int>(rowCounters.size())) ++rowCounters[row];
  boxRows_ = layout.rows;
  rowCount_ = layout.rowCount;
  hotTipsLabelArray.clear();
  for (size_t i = 0; i < layout.frames.size(); ++i) SetHotTipsLabel(hotTipsKeyWordArray[i], layout.frames[i]);
}

void TagCloudViewController::SetHotTipsLabel(const std::string& text, const kes::Rect& frame) {
  auto box = std::make_shared<KesTouchAbleLabel>(frame);
  box->setExclusiveTouch(true);
  box->layer().setCornerRadius(3);
  box->layer().setBorderWidth(3);
  box->layer().setMasksToBounds(true);
  box->layer().setBorderColor(kes::Color::colorWithWhite(0.9333, 1.0));
  box->setText(text, true);
  box->setUserInteractionEnabled(true);
  box->delegate = std::static_pointer_cast<KesLabelTouchDelegate>(weakSelf().lock());
  box->borderColorDelegate = std::static_pointer_cast<KesTouchLabelBorderColorDelegate>(weakSelf().lock());
  hotTipsLabelArray.push_back(box);
}

void TagCloudViewController::setHotTipsStyleWhenAnimation() {
  for (const auto& box : hotTipsLabelArray) {
    box->setTextColor(kes::Color::colorWithWhite(1.0 / 3, 1.0));
    box->setBackgroundColor(kes::Color::colorWithWhite(0.9333, 1.0));
    box->setAlpha(1.0);
    box->setFont(boxFont());
    box->setTextAlignment(kes::TextAlignment::Center);
    box->setTransitionEffect(kes::CyclingLabelTransitionEffectCrossFade | kes::CyclingLabelTransitionEffectZoomOut);
    box->setTransitionDuration(kEnterSeconds);
  }
}

// ---- the table of rows ----

void TagCloudViewController::addHotTipsLabelToView() {
  // The title and the table are made once, on the first answer with words; later ones only reload.
  if (hotTipsLayoutTable) {
    hotTipsLayoutTable->reloadData();
    return;
  }
  titleLabel = std::make_shared<kes::Label>(kes::Rect(0, 4, 93, 35));
  titleLabel->setText("热门搜索");
  titleLabel->setTextAlignment(kes::TextAlignment::Center);
  titleLabel->setFont(boxFont());
  titleLabel->setTextColor(kes::Color::colorWithWhite(0.4, 1.0));
  titleLabel->setBackgroundColor(kes::Color::clearColor());
  view()->addSubview(titleLabel);

  const kes::Size size = view()->frame().size;
  hotTipsLayoutTable = std::make_shared<kes::TableView>(kes::Rect(0, 37, size.width, size.height));
  hotTipsLayoutTable->setBackgroundColor(kes::Color::clearColor());
  hotTipsLayoutTable->setSeparatorStyle(kes::TableViewCellSeparatorStyle::None);
  hotTipsLayoutTable->setBounces(false);
  hotTipsLayoutTable->setRowHeight(kRowHeight);
  hotTipsLayoutTable->setDataSource(std::static_pointer_cast<kes::TableViewDataSource>(weakSelf().lock()));
  hotTipsLayoutTable->setDelegate(std::static_pointer_cast<kes::TableViewDelegate>(weakSelf().lock()));
  view()->addSubview(hotTipsLayoutTable);
  hotTipsLayoutTable->reloadData();
}

int TagCloudViewController::tableViewNumberOfRowsInSection(kes::TableView&, int) {
  // shownRowsFor never gives less than 2, so an empty cloud needs its own 0. With one row of boxes
  // the second cell stays blank.
  return hotTipsLabelArray.empty() ? 0 : shownRowsFor(rowCount_);
}

std::shared_ptr<kes::TableViewCell> TagCloudViewController::tableViewCellForRowAtIndexPath(
    kes::TableView& table, const kes::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) {
    cell = std::make_shared<kes::TableViewCell>(kes::TableViewCellStyle::Subtitle, kCellIdentifier);
    cell->setSelectionStyle(kes::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kes::Color::clearColor());
    cell->contentView().setBackgroundColor(kes::Color::clearColor());
  }
  // A reused cell may hold boxes of another row, which must go before this row's boxes come in.
  for (const auto& box : hotTipsLabelArray)
    if (box->superview() == &cell->contentView()) box->removeFromSuperview();
  for (size_t i = 0; i < hotTipsLabelArray.size(); ++i)
    if (boxRows_[i] == indexPath.row) cell->contentView().addSubview(hotTipsLabelArray[i]);
  return cell;
}

// ---- appearance ----

void TagCloudViewController::doEnterAnimation() { horizenAnimate(0); }

void TagCloudViewController::horizenAnimate(double offset) {
  // Touches are off during the appearance. With the offset 0 that doEnterAnimation passes, the
  // boxes stay where they are.
  for (const auto& box : hotTipsLabelArray) box->setUserInteractionEnabled(false);
  auto boxes = hotTipsLabelArray;
  kes::View::animate(kEnterSeconds, [boxes, offset] {
    for (const auto& box : boxes) box->setFrame(box->frame().offsetBy(offset, 0));
  });
  // The boxes take touches once the appearance is over, moved or not.
  std::weak_ptr<TagCloudViewController> self = weakSelf();
  // Acts on the boxes the cloud holds when the timer fires, and does nothing once the cloud is
  // gone.
  kes::RunLoop::main().schedule(kEnterSeconds, false, [self] {
    if (auto cloud = self.lock())
      for (const auto& box : cloud->hotTipsLabelArray) box->setUserInteractionEnabled(true);
  });
}

// ---- touches ----

void TagCloudViewController::changeBorderColor(KesTouchAbleLabel& label) {
  label.layer().setBorderColor(KesTouchAbleLabel::touchedColor());
  label.layer().setShadowOpacity(0.45);
}

void TagCloudViewController::KesLabelTouch(KesTouchAbleLabel& label, int) {
  auto keep = shared_from_this();   // the panel may drop the cloud while this runs
  const auto box = std::find_if(hotTipsLabelArray.begin(), hotTipsLabelArray.end(),
                                [&](const auto& candidate) { return candidate.get() == &label; });
  // A box that is not in the current array, such as one from an earlier answer, starts no search.
  if (box == hotTipsLabelArray.end()) return;
  // The keyword itself is searched, not its shortened display text.
  const size_t index = static_cast<size_t>(box - hotTipsLabelArray.begin());
  Key = index < hotTipsDataArray.size() ? trimSpacesAndTabs(keyOf(hotTipsDataArray[index])) : label.text();
  auto events = eventDelegate.lock();
  // searchBarRespond is optional, so the receiver is asked first. The search starts even when
  // there is no receiver.
  if (events && events->answersSearchBarRespond()) events->searchBarRespond();
  if (events) events->searchMenuViewMoveRight();
  requestForSRData();
}

void TagCloudViewController::requestForSRData() { SearchResultFactory::shareInstance().createSRView(Key, "all"); }

// ---- busy indicator ----

void TagCloudViewController::showIndicatorView() {
  // Takes down an earlier indicator first, so that a repeated request does not leave two.
  removeIndicatorView();
  const kes::Rect bounds = view()->bounds();
  const kes::Point centre{bounds.width() / 2, bounds.height() / 2 - 20};
  indicatorView = std::make_shared<kes::View>(kes::Rect(centre.x - 30, centre.y - 30, 60, 60));
  indicatorView->setBackgroundColor(kes::Color::colorWithWhite(0, 0.5));
  indicatorView->layer().setCornerRadius(6);
  view()->addSubview(indicatorView);
  indicator = std::make_shared<kes::ActivityIndicatorView>(kes::ActivityIndicatorViewStyle::WhiteLarge);
  indicator->setFrame({centre.x - 30, centre.y - 30, 60, 60});
  // Added to the view and not to the dark box, so removeIndicatorView has to take out both.
  view()->addSubview(indicator);
  indicator->startAnimating();
}

void TagCloudViewController::removeIndicatorView() {
  if (indicator) {
    indicator->stopAnimating();
    indicator->removeFromSuperview();
  }
  if (indicatorView) indicatorView->removeFromSuperview();
  indicator.reset();
  indicatorView.reset();
}
