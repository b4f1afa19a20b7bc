// A 2-D affine transform with the row-vector convention of the drawing
// libraries: x' = a*x + c*y + tx, y' = b*x + d*y + ty. concat(t1, t2) applies
// t1 first, then t2; translated/rotated/scaled(t, ...) apply the new step
// before t. Positive angles turn clockwise on the screen (y points down).
// Plain value; any thread.
#pragma once

#include "Platform/Graphics/Rect.h"

namespace kes {

struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr AffineTransform() = default;
  constexpr AffineTransform(double a_, double b_, double c_, double d_, double tx_, double ty_)
      : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}
  friend constexpr bool operator==(const AffineTransform&, const AffineTransform&) = default;

  static constexpr AffineTransform identity() { return {}; }
  static AffineTransform makeTranslation(double tx, double ty);
  static AffineTransform makeRotation(double radians);
  static AffineTransform makeScale(double sx, double sy);
  static AffineTransform concat(const AffineTransform& first, const AffineTransform& then);

  AffineTransform translated(double tx, double ty) const;
  AffineTransform rotated(double radians) const;
  AffineTransform scaled(double sx, double sy) const;
  AffineTransform inverted() const;      // itself when it cannot be inverted
  bool isInvertible() const;
  bool isIdentity() const { return *this == AffineTransform(); }

  Point apply(Point p) const;
  Size apply(Size s) const;              // linear part only, as for vectors
  Rect apply(const Rect& r) const;       // bounding box of the transformed corners
};

}  // namespace kes
