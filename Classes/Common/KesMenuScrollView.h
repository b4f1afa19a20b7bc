// An empty view shell that holds on to a scroll view given to it; it does
// not make one itself nor put it into its own tree.
#pragma once

#include <memory>

#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/View.h"

class KesMenuScrollView : public kes::View {
 public:
  KesMenuScrollView();
  explicit KesMenuScrollView(const kes::Rect& frame);

  const std::shared_ptr<kes::ScrollView>& scrollView() const { return scrollView_; }
  void setScrollView(std::shared_ptr<kes::ScrollView> scrollView) { scrollView_ = std::move(scrollView); }

 private:
  std::shared_ptr<kes::ScrollView> scrollView_;
};
