// One column of the plot screen, built on the main thread from the column's
// plan: a label per piece at the piece's frame. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Classes/UI/MediaPage/PlotColumnLayout.h"
#include "Platform/UIKit/View.h"

class PlotSummaryLabel;

class PoltPageView : public kes::View {
 public:
  PoltPageView(const kes::Rect& frame, const PlotColumnLayout::Column& column);

  std::vector<std::shared_ptr<PlotSummaryLabel>> labels;
};
