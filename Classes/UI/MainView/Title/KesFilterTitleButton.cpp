/*
 * Lays out the title as a row of labels by handing a running x from one builder to the next: each
 * places its label at x and returns the right edge, where the next one begins. Set channelTitle
 * and titleArray before createButton; it may be called again, because the old labels are removed
 * first.
 */
#include "Classes/UI/MainView/Title/KesFilterTitleButton.h"

#include "Classes/UI/MainView/Menu/KesLabel.h"
#include "Classes/UI/MainView/Title/KesFilterItem.h"

KesFilterTitleButton::KesFilterTitleButton() { setUserInteractionEnabled(false); }

void KesFilterTitleButton::createButton() {
  setBackgroundColor(kes::Color::clearColor());
  createLabels();
}

void KesFilterTitleButton::createLabels() {
  const auto old = subviews();
  for (const auto& view : old) view->removeFromSuperview();
  int x = createChannel(0);
  for (size_t i = 0; i < titleArray.size(); ++i) {
    // The test is on where a title starts, not where it ends: one starting at 399 still shows
    // whole.
    if (x < kEllipsisFrom) x = createFilterLabel(x, i);
    else createFilterLabel(x);
  }
  const kes::Rect own = frame();
  setFrame({own.x(), own.y(), double(x), 40});
}

int KesFilterTitleButton::createChannel(int x) {
  auto label = std::make_shared<KesLabel>();
  label->setFrame(getLabelRect(x));
  label->setFont(getLabelFont());
  label->setTextColor(getChannelLabelTextColor());
  label->setTextAlignment(kes::TextAlignment::Left);
  label->lblText = channelTitle;
  label->createLabel();
  addSubview(label);
  // Read after createLabel, because getLabelRect starts the label with zero width and its right
  // edge would still be x.
  return static_cast<int>(label->frame().maxX());
}

int KesFilterTitleButton::createFilterLabel(int x, size_t index) { return addFilterItem(x, titleArray[index]); }

void KesFilterTitleButton::createFilterLabel(int x) { addFilterItem(x, "..."); }

int KesFilterTitleButton::addFilterItem(int x, const std::string& text) {
  auto item = std::make_shared<KesFilterItem>(getLabelRect(x));
  item->lblText = text;
  item->createFilterItem();
  addSubview(item);
  return static_cast<int>(item->frame().maxX());
}
