#include "Classes/Common/LineControl.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"

namespace {
// The end with the smaller x is the left one; with equal x, the end point.
bool beginIsLeft(kes::Point begin, kes::Point end) { return begin.x < end.x; }
}  // namespace

LineControl::LineControl(kes::Point beginPoint, kes::Point endPoint, double LineWidth, kes::Color LineColor)
    : lineWidth(LineWidth), lineColor(LineColor) {
  const kes::Point left = beginIsLeft(beginPoint, endPoint) ? beginPoint : endPoint;
  const kes::Point right = beginIsLeft(beginPoint, endPoint) ? endPoint : beginPoint;
  const kes::Rect frame = frameFor(left, right, lineWidth);
  setFrame(frame);
  leftPoint = {left.x - frame.x(), left.y - frame.y()};
  rightPoint = {right.x - frame.x(), right.y - frame.y()};
  setBackgroundColor(kes::Color::grayColor());
}

// The frame starts half a line width above the higher end, so a line that
// rises to the right lies inside the view as well as one that falls.
kes::Rect LineControl::frameFor(kes::Point left, kes::Point right, double width) {
  const double halfWidth = width * 0.5;
  double across = std::fabs(right.x - left.x);
  if (across == 0) across = width;
  const double top = std::min(left.y, right.y);
  return {left.x, top - halfWidth, across, std::fabs(right.y - left.y) + halfWidth + 1};
}

void LineControl::draw(kes::Canvas& canvas, const kes::Rect&) {
  canvas.strokeLine(leftPoint, rightPoint, lineColor, lineWidth);
}
