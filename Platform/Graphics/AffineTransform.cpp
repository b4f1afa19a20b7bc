/*
 * Builds, combines and applies transforms as plain values. The three stepping methods all go
 * through concat() with the new step first, and mapping a rectangle goes through mapping its
 * corner points.
 */
#include "Platform/Graphics/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace kes {

AffineTransform AffineTransform::makeTranslation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }

AffineTransform AffineTransform::makeRotation(double radians) {
  const double s = std::sin(radians);
  const double c = std::cos(radians);
  return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

// The matrix product t1 * t2; the first translation passes through the second's linear part before
// the second translation is added.
AffineTransform AffineTransform::concat(const AffineTransform& t1, const AffineTransform& t2) {
  return {t1.a * t2.a + t1.b * t2.c,
          t1.a * t2.b + t1.b * t2.d,
          t1.c * t2.a + t1.d * t2.c,
          t1.c * t2.b + t1.d * t2.d,
          t1.tx * t2.a + t1.ty * t2.c + t2.tx,
          t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

// The new step is measured in the old transform's units: scaling by 2 and then translated(3, 0)
// takes (1, 0) to (4, 0) and then to (8, 0).
AffineTransform AffineTransform::translated(double x, double y) const {
  return concat(makeTranslation(x, y), *this);
}
AffineTransform AffineTransform::rotated(double radians) const { return concat(makeRotation(radians), *this); }
AffineTransform AffineTransform::scaled(double sx, double sy) const { return concat(makeScale(sx, sy), *this); }

bool AffineTransform::isInvertible() const { return std::fabs(a * d - b * c) > 1e-12; }

AffineTransform AffineTransform::inverted() const {
  const double det = a * d - b * c;
  if (std::fabs(det) <= 1e-12) return *this;
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The translation is undone through the inverted linear part: scales 2 and 4 with translation
  // (6, 8) give scales 0.5 and 0.25 with (-3, -2).
  return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Point AffineTransform::apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Size AffineTransform::apply(Size s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }

// All four corners count, since a turn can make any of them the extreme: a quarter turn takes (0,
// 0, 2, 1) to (-1, 0, 1, 2).
Rect AffineTransform::apply(const Rect& r) const {
  const Rect s = r.standardized();
  const Point corners[] = {apply(Point{s.minX(), s.minY()}), apply(Point{s.maxX(), s.minY()}),
                           apply(Point{s.minX(), s.maxY()}), apply(Point{s.maxX(), s.maxY()})};
  double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Point& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace kes
