#include "Classes/UI/MediaPage/PoltPageView.h"

#include "Classes/UI/MediaPage/PlotSummaryLabel.h"

PoltPageView::PoltPageView(const kes::Rect& frame, const PlotColumnLayout::Column& column) {
  setFrame(frame);
  setBackgroundColor(kes::Color::clearColor());
  for (const auto& piece : column) {
    auto label = std::make_shared<PlotSummaryLabel>(piece.type);
    label->setFrame(piece.frame);
    // The frame already holds just the lines of the text; a limit by count
    // would drop a line where the font's line height is not a whole number.
    label->setNumberOfLines(piece.type == PlotColumnLayout::kBodyText ? 0 : 1);
    label->setText(piece.text);
    addSubview(label);
    labels.push_back(label);
  }
}
