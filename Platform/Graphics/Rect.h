// A rectangle written (x, y, width, height) in points, as every frame and
// bounds of the views is. Plain value; any thread. A rectangle with a negative
// width or height is read as its standardized form by the min/max accessors.
#pragma once

#include <ostream>

#include "Platform/Graphics/EdgeInsets.h"
#include "Platform/Graphics/Point.h"
#include "Platform/Graphics/Size.h"

namespace kes {

struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(double x, double y, double w, double h) : origin(x, y), size(w, h) {}
  constexpr Rect(Point o, Size s) : origin(o), size(s) {}
  friend constexpr bool operator==(const Rect&, const Rect&) = default;

  constexpr double x() const { return origin.x; }
  constexpr double y() const { return origin.y; }
  constexpr double width() const { return size.width; }
  constexpr double height() const { return size.height; }

  double minX() const;
  double midX() const;
  double maxX() const;
  double minY() const;
  double midY() const;
  double maxY() const;
  Point center() const { return {midX(), midY()}; }

  bool isEmpty() const;                       // no area
  Rect standardized() const;
  bool contains(Point p) const;               // left/top edges in, right/bottom out
  bool contains(const Rect& r) const;
  bool intersects(const Rect& r) const;
  Rect intersection(const Rect& r) const;     // zero rect when they do not meet
  Rect unionWith(const Rect& r) const;
  Rect offsetBy(double dx, double dy) const;
  Rect insetBy(double dx, double dy) const;
  Rect inset(const EdgeInsets& insets) const;
  Rect integral() const;                      // smallest whole-point rect holding this one
};

std::ostream& operator<<(std::ostream& out, const Rect& r);
std::ostream& operator<<(std::ostream& out, const Point& p);
std::ostream& operator<<(std::ostream& out, const Size& s);

}  // namespace kes
