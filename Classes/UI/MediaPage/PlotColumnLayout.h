// Typesetting of the plot screen: a list of text pieces (section titles,
// episode headings, body texts) poured into columns of a fixed size, a body
// text that does not fit being split at the column's end and continued in
// the next column. Only the plan is made here (texts and frames); the
// screen builds its views from it on the main thread.
// Text heights come from the Metrics, so a worker thread can measure with
// its own text context and tests can inject their own.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Graphics/Rect.h"
#include "Platform/Graphics/Size.h"

class PlotColumnLayout {
 public:
  static constexpr int kSectionTitle = 1;
  static constexpr int kEpisodeHeading = 2;
  static constexpr int kBodyText = 3;
  static constexpr double kTextHeightLimit = 1024;

  struct Piece {
    int type = kBodyText;
    std::string text;
    kes::Rect frame;   // within its column; a body text shows as many lines as it holds
  };
  using Column = std::vector<Piece>;

  struct Metrics {
    // The height of a body text wrapped by words at the column's width.
    std::function<double(const std::string&)> textHeight;
    kes::Size character;   // one character's width and one line's height
  };

  // The body font (HelveticaNeue 14) at the width; measures on the calling thread.
  static Metrics fontMetrics(double columnWidth);

  PlotColumnLayout(Metrics metrics, double columnWidth, double columnHeight);

  // addSubViews: places pieces from the front of the list into one column,
  // removing each placed piece; a split body text leaves its remainder first.
  Column addSubViews(std::deque<Piece>& list) const;
  // splitContentLabel:currentHeight: fits a body text into the free height;
  // answers the remainder, or an empty text when it all fits.
  std::string splitContentLabel(Piece& label, double freeHeight) const;
  // Every column up to the first odd one after the list ran out (columns come in pairs).
  std::vector<Column> layoutColumns(std::deque<Piece> list) const;

  // evaluateLaterNumInRect:ByFontSize: how many characters fill the area, about.
  static int evaluateLaterNumInRect(kes::Size area, kes::Size character);
  static double lineHeightOfType(int type);
  static double spaceAfterType(int type);

 private:
  Metrics metrics_;
  double width_;
  double height_;
};
