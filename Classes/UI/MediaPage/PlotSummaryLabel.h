// One piece of text of the plot screen, styled by its kind: a section title
// (HelveticaNeue-Bold 18, black), an episode heading (HelveticaNeue 14,
// black) or body text (HelveticaNeue 14, grey 102). Clear background.
// Main thread only.
#pragma once

#include "Platform/UIKit/Label.h"

class PlotSummaryLabel : public kes::Label {
 public:
  // initWithLableType: another type gives a plain label.
  explicit PlotSummaryLabel(int type);

  int labelType() const { return type_; }
  // labelHeightWidthLabelType: the height of one line of the kind.
  static double labelHeightWidthLabelType(int type);
  static constexpr double sectionSpace() { return 24; }

 private:
  int type_;
};
