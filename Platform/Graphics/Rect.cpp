/*
 * Edge arithmetic for rectangles whose width or height may be negative. The tests and combinations
 * work from the min/max edges, so a flipped rectangle answers like its standardized form, while
 * offsetBy, the EdgeInsets inset and the printing take the stored origin and size as they stand.
 */
#include "Platform/Graphics/Rect.h"

#include <algorithm>
#include <cmath>

namespace kes {

double Rect::minX() const { return std::min(origin.x, origin.x + size.width); }
double Rect::maxX() const { return std::max(origin.x, origin.x + size.width); }
double Rect::minY() const { return std::min(origin.y, origin.y + size.height); }
double Rect::maxY() const { return std::max(origin.y, origin.y + size.height); }
double Rect::midX() const { return origin.x + size.width * 0.5; }
double Rect::midY() const { return origin.y + size.height * 0.5; }

// Compares with exactly zero, so a negative width or height still counts as area.
bool Rect::isEmpty() const { return size.width == 0 || size.height == 0; }

Rect Rect::standardized() const { return {minX(), minY(), maxX() - minX(), maxY() - minY()}; }

bool Rect::contains(Point p) const {
  return !isEmpty() && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

// Edges may coincide, and emptiness is not looked at: a zero-size rectangle on the border counts
// as contained.
bool Rect::contains(const Rect& r) const {
  return r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
}

bool Rect::intersects(const Rect& r) const { return !intersection(r).isEmpty(); }

Rect Rect::intersection(const Rect& r) const {
  const double x0 = std::max(minX(), r.minX());
  const double y0 = std::max(minY(), r.minY());
  const double x1 = std::min(maxX(), r.maxX());
  const double y1 = std::min(maxY(), r.maxY());
  // Rectangles that only share an edge have no common area and give the zero rect, which makes
  // intersects false for them.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::unionWith(const Rect& r) const {
  // An empty side is left out, so its origin cannot stretch the result.
  if (isEmpty()) return r.standardized();
  if (r.isEmpty()) return standardized();
  const double x0 = std::min(minX(), r.minX());
  const double y0 = std::min(minY(), r.minY());
  return {x0, y0, std::max(maxX(), r.maxX()) - x0, std::max(maxY(), r.maxY()) - y0};
}

Rect Rect::offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }

Rect Rect::insetBy(double dx, double dy) const {
  Rect s = standardized();
  // Too large an inset turns the size negative: width 10 with dx 6 gives width -2, which the
  // accessors then read as flipped.
  return {s.origin.x + dx, s.origin.y + dy, s.size.width - 2 * dx, s.size.height - 2 * dy};
}

Rect Rect::inset(const EdgeInsets& in) const {
  return {origin.x + in.left, origin.y + in.top, size.width - in.left - in.right,
          size.height - in.top - in.bottom};
}

Rect Rect::integral() const {
  const double x0 = std::floor(minX());
  const double y0 = std::floor(minY());
  // The far edge is rounded, not the width: x 0.5 with width 1 ends at 1.5, so the result runs
  // from 0 to 2.
  return {x0, y0, std::ceil(maxX()) - x0, std::ceil(maxY()) - y0};
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }
std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.width << " x " << s.height; }

}  // namespace kes
