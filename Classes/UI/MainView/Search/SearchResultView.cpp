/*
 * Draws one page of result cards from itemViews, which is filled first, then placed by layout()
 * and put on screen by reAddAll().
 */
#include "Classes/UI/MainView/Search/SearchResultView.h"

#include "Classes/UI/MainView/Search/SearchResultItemView.h"

SearchResultView::SearchResultView(const kes::Rect& frame) : kes::View(frame) {
  itemViews.reserve(kCardsPerPage);
  setBackgroundColor(kes::Color::colorWithWhite(0.945, 1));
}

kes::Rect SearchResultView::frameOfCard(size_t index) {
  return {index % 2 == 0 ? 20.0 : 518.0, 16.0 + 223.0 * static_cast<double>(index / 2), 486, 211};
}

void SearchResultView::layout() {
  for (size_t i = 0; i < itemViews.size(); ++i) itemViews[i]->setFrame(frameOfCard(i));
}

void SearchResultView::reAddAll() {
  // Walks a copy, since removing a child changes the list of subviews.
  for (const auto& child : std::vector(subviews())) child->removeFromSuperview();
  for (const auto& card : itemViews) addSubview(card);
}
