// A view that draws one straight line between two points in a colour and a
// width. The view's frame starts at the left end of the line and half a
// line width above its higher end; both ends are kept in the view's own
// coordinates.
#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Point.h"
#include "Platform/UIKit/View.h"

class LineControl : public kes::View {
 public:
  // Points in the coordinates of the view the line will be added to.
  LineControl(kes::Point beginPoint, kes::Point endPoint, double LineWidth, kes::Color LineColor);

  kes::Point leftPoint;
  kes::Point rightPoint;
  double lineWidth = 0;
  kes::Color lineColor;

  void draw(kes::Canvas& canvas, const kes::Rect& rect) override;

 private:
  static kes::Rect frameFor(kes::Point left, kes::Point right, double width);
};
