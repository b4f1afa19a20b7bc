// One page of the search results: up to six result cards in two columns and
// three rows on a light grey ground. The page owns its cards. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/View.h"

class SearchResultItemView;

class SearchResultView : public kes::View {
 public:
  static constexpr size_t kCardsPerPage = 6;

  explicit SearchResultView(const kes::Rect& frame);

  std::vector<std::shared_ptr<SearchResultItemView>> itemViews;

  void addItemView(const std::shared_ptr<SearchResultItemView>& card) { itemViews.push_back(card); }
  // Card i at x 20 (even) or 518 (odd), y 16 + 223 per row, 486 x 211.
  void layout();
  void reAddAll();
  static kes::Rect frameOfCard(size_t index);
};
