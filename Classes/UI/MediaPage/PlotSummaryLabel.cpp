/*
 * Styles a label once, in the constructor, by the piece types of PlotColumnLayout, and takes line
 * heights from there too, so labels and layout agree.
 */
#include "Classes/UI/MediaPage/PlotSummaryLabel.h"

#include "Classes/UI/MediaPage/PlotColumnLayout.h"
#include "Platform/Graphics/Font.h"

PlotSummaryLabel::PlotSummaryLabel(int type) : type_(type) {
  setBackgroundColor(kes::Color::clearColor());
  switch (type) {
    case PlotColumnLayout::kSectionTitle:
      setFont(kes::Font::fontWithName("HelveticaNeue-Bold", 18));
      setTextColor(kes::Color::blackColor());
      break;
    case PlotColumnLayout::kEpisodeHeading:
      setFont(kes::Font::fontWithName("HelveticaNeue", 14));
      setTextColor(kes::Color::blackColor());
      break;
    case PlotColumnLayout::kBodyText:
      // Font and wrapping must match PlotColumnLayout::fontMetrics, which measured the text;
      // otherwise the lines might no longer fit the planned frame.
      setFont(kes::Font::fontWithName("HelveticaNeue", 14));
      setTextColor({102.0 / 255, 102.0 / 255, 102.0 / 255, 1});
      setLineBreakMode(kes::LineBreakMode::WordWrap);
      break;
    default:
      break;
  }
}

double PlotSummaryLabel::labelHeightWidthLabelType(int type) { return PlotColumnLayout::lineHeightOfType(type); }
