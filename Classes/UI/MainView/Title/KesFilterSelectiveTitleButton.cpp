/*
 * Splits a title into letterArray and lays the parts out on a reusable pool of labels and lines.
 * makeLetterArrayFromSelectiveData hides the whole pool and stores the parts;
 * layoutSelectiveChannelTitle must follow, as it fills and shows again just the views needed.
 * Views are looked up by tag, and a tag is the view's index in its array, with kFirstLineTag added
 * for lines. createChannel empties the pool and fills it with hidden labels.
 */
#include "Classes/UI/MainView/Title/KesFilterSelectiveTitleButton.h"

#include <cmath>

#include "Classes/UI/MainView/Title/ChannelTitleUIInfoConfig.h"
#include "Classes/Utility/CommonApi.h"

namespace {
constexpr int kInitialLabels = 5;
}  // namespace

KesFilterSelectiveTitleButton::KesFilterSelectiveTitleButton(const kes::Rect& frame) : kes::Button(frame) {
  setUserInteractionEnabled(false);
}

void KesFilterSelectiveTitleButton::createChannel() {
  clearSubViews();
  createLabels();
  isCreate_ = 1;
}

void KesFilterSelectiveTitleButton::clearSubViews() {
  // Walks a copy, because removeFromSuperview changes the list of subviews.
  const auto old = subviews();
  for (const auto& view : old) view->removeFromSuperview();
  // Emptying both arrays also restarts the tags, which are taken from the array sizes.
  labelArray.clear();
  verticalLineArray.clear();
}

void KesFilterSelectiveTitleButton::createLabels() {
  // A starting stock, not a limit: layoutSelectiveChannelTitle adds labels when there are more
  // texts.
  for (int i = 0; i < kInitialLabels; ++i) supplementLabels();
}

void KesFilterSelectiveTitleButton::hiddenAllLabel() {
  for (const auto& view : subviews()) view->setHidden(true);
}

bool KesFilterSelectiveTitleButton::makeLetterArrayFromSelectiveData(const std::string& text) {
  // curString starts empty, so an empty first title also returns false and leaves letterArray
  // empty.
  if (text == curString) return false;
  hiddenAllLabel();
  curString = text;
  letterArray.clear();
  // "A|B|C" becomes "A" and "B|C"; "A|" becomes "A" and an empty text; without a bar the whole
  // text is the single entry.
  if (auto before = getBefString(text)) {
    letterArray.push_back(*before);
    letterArray.push_back(getLastString(text).value_or(""));
  } else {
    letterArray.push_back(text);
  }
  return true;
}

std::optional<std::string> KesFilterSelectiveTitleButton::getBefString(const std::string& text) {
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return std::nullopt;
  return text.substr(0, bar);
}

std::optional<std::string> KesFilterSelectiveTitleButton::getLastString(const std::string& text) {
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return std::nullopt;
  return text.substr(bar + 1);
}

std::optional<std::string> KesFilterSelectiveTitleButton::getTextByIndex(size_t index) const {
  if (index >= letterArray.size()) return std::nullopt;
  return letterArray[index];
}

std::shared_ptr<kes::Label> KesFilterSelectiveTitleButton::getLabelByTag(int tag) const {
  for (const auto& label : labelArray)
    if (label->tag() == tag) return label;
  return nullptr;
}

std::shared_ptr<kes::View> KesFilterSelectiveTitleButton::getVerticalLabelByTag(int tag) const {
  for (const auto& line : verticalLineArray)
    if (line->tag() == tag) return line;
  return nullptr;
}

// Places the text so that it ends at least 7 points before the centre line at 512. Truncating x
// moves it left by less than a point: width 100.4 gives x 404 and a right edge of 504.4.
kes::Rect KesFilterSelectiveTitleButton::countFirstLabelRect(kes::Size size) {
  const int x = static_cast<int>(std::trunc(512 - size.width - 7));
  const int y = static_cast<int>(std::trunc(46 - size.height)) / 2;
  return {double(x), double(y), size.width, size.height};
}

kes::Rect KesFilterSelectiveTitleButton::countTextLabelRect(double x, kes::Size size) {
  return {x, (46 - size.height) / 2, size.width, size.height};
}

void KesFilterSelectiveTitleButton::supplementLabels() {
  auto label = std::make_shared<kes::Label>();
  label->setBackgroundColor(kes::Color::clearColor());
  label->setTextColor(ChannelTitleUIInfoConfig::getSpiltLineColor());
  label->setHidden(true);
  // Taken before the push, so the tag equals the label's index: the first label gets 0.
  label->setTag(static_cast<int>(labelArray.size()));
  labelArray.push_back(label);
  addSubview(label);
}

void KesFilterSelectiveTitleButton::supplementVerticalLabels() {
  auto line = std::make_shared<kes::View>();
  line->setBackgroundColor(ChannelTitleUIInfoConfig::getSpiltLineColor());
  line->setHidden(true);
  line->setTag(kFirstLineTag + static_cast<int>(verticalLineArray.size()));
  verticalLineArray.push_back(line);
  addSubview(line);
}

// Grows the pool first: n texts need n labels and n - 1 lines. The line count is compared as
// size() + 1, since letterArray.size() - 1 would wrap round for an empty array. One text is
// centred; with more, the first goes left of the centre line and the rest start at
// getFirstSecondLevelTextX().
void KesFilterSelectiveTitleButton::layoutSelectiveChannelTitle() {
  while (labelArray.size() < letterArray.size()) supplementLabels();
  while (verticalLineArray.size() + 1 < letterArray.size()) supplementVerticalLabels();
  if (letterArray.empty()) return;
  if (letterArray.size() == 1) {
    layoutOnlyOneTextLabel(letterArray[0]);
    return;
  }
  layoutFirstLabel(letterArray[0]);
  layoutFirstSplitLine();
  double x = ChannelTitleUIInfoConfig::getFirstSecondLevelTextX();
  int tag = 1;
  // The two entries of a split title give one pass: i = 1 goes to the label with tag 1 at x 521,
  // and no further line is drawn because 3 < 2 fails.
  for (size_t i = 1; i < letterArray.size(); i += 2, ++tag) {
    x = layoutAfterLabel(i, tag, x);
    if (i + 2 < letterArray.size()) {
      layoutAfterSplitLine(kFirstLineTag + tag, x);
      x += 3;
    }
  }
}

void KesFilterSelectiveTitleButton::layoutOnlyOneTextLabel(const std::string& text) {
  // The lone text and the left part of a split title share label 0, so both layouts set its text,
  // colour, font and frame anew.
  auto label = getLabelByTag(0);
  if (!label) return;
  const kes::Font font = ChannelTitleUIInfoConfig::getLabelFont();
  label->setText(text);
  label->setTextColor(ChannelTitleUIInfoConfig::getFirstTextColor());
  label->setBackgroundColor(kes::Color::clearColor());
  label->setFont(font);
  label->setTextAlignment(kes::TextAlignment::Center);
  label->setHidden(false);
  label->setFrame(ChannelTitleUIInfoConfig::getOnlyFirstLabelRect(font.sizeWithText(text)));
  CommonApi::printFrame(label->frame());
}

void KesFilterSelectiveTitleButton::layoutFirstLabel(const std::string& text) {
  auto label = getLabelByTag(0);
  if (!label) return;
  const kes::Font font = ChannelTitleUIInfoConfig::getLabelFont();
  label->setText(text);
  label->setTextColor(ChannelTitleUIInfoConfig::getFirstTextColor());
  label->setFont(font);
  label->setHidden(false);
  label->setFrame(countFirstLabelRect(font.sizeWithText(text)));
  CommonApi::printFrame(label->frame());
}

void KesFilterSelectiveTitleButton::layoutFirstSplitLine() {
  auto line = getVerticalLabelByTag(kFirstLineTag);
  if (!line) return;
  line->setBackgroundColor(ChannelTitleUIInfoConfig::getSpiltLineColor());
  line->setFrame(countFirstCenterLabelRect());
  line->setHidden(false);
}

// Returns the x where the text ends, or DrawX unchanged if no label has that tag.
double KesFilterSelectiveTitleButton::layoutAfterLabel(size_t textIndex, int tag, double DrawX) {
  auto label = getLabelByTag(tag);
  if (!label) return DrawX;
  const kes::Font font = ChannelTitleUIInfoConfig::getLabelFont();
  const std::string& text = letterArray[textIndex];
  const kes::Size size = font.sizeWithText(text);
  label->setText(text);
  label->setFont(font);
  label->setTextColor(ChannelTitleUIInfoConfig::getLabelTextColor());
  label->setBackgroundColor(kes::Color::clearColor());
  label->setHidden(false);
  // Only the frame's x is truncated; the returned position keeps its fraction, so rounding does
  // not add up from text to text: 521 and a width of 60.5 give 581.5.
  label->setFrame(countTextLabelRect(std::trunc(DrawX), size));
  CommonApi::printFrame(label->frame());
  return DrawX + size.width;
}

void KesFilterSelectiveTitleButton::layoutAfterSplitLine(int tag, double DrawX) {
  auto line = getVerticalLabelByTag(tag);
  if (!line) return;
  line->setFrame(countSplitLineRect(std::trunc(DrawX)));
  line->setHidden(false);
}
