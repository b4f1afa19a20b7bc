// Told when the plot card is tapped.
#pragma once

class MediaPlotSummaryView;

class MediaPlotSummaryDelegate {
 public:
  virtual ~MediaPlotSummaryDelegate() = default;
  virtual void didMediaPlotSummaryViewClicked(MediaPlotSummaryView& view) {}
};
