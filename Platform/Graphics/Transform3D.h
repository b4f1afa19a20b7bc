// A 4x4 transform of the layers, row-vector convention like AffineTransform.
// Views draw through its affine part; m34 perspective is kept but not drawn.
// Plain value; any thread.
#pragma once

#include "Platform/Graphics/AffineTransform.h"

namespace kes {

struct Transform3D {
  double m11 = 1, m12 = 0, m13 = 0, m14 = 0;
  double m21 = 0, m22 = 1, m23 = 0, m24 = 0;
  double m31 = 0, m32 = 0, m33 = 1, m34 = 0;
  double m41 = 0, m42 = 0, m43 = 0, m44 = 1;

  friend constexpr bool operator==(const Transform3D&, const Transform3D&) = default;

  static constexpr Transform3D identity() { return {}; }
  static Transform3D makeTranslation(double tx, double ty, double tz);
  static Transform3D makeScale(double sx, double sy, double sz);
  static Transform3D makeRotation(double radians, double x, double y, double z);
  static Transform3D makeAffine(const AffineTransform& t);
  static Transform3D concat(const Transform3D& first, const Transform3D& then);

  Transform3D translated(double tx, double ty, double tz) const;
  Transform3D scaled(double sx, double sy, double sz) const;
  Transform3D rotated(double radians, double x, double y, double z) const;
  Transform3D inverted() const;          // itself when it cannot be inverted

  bool isIdentity() const { return *this == Transform3D(); }
  bool isAffine() const;
  AffineTransform affine() const;        // the x/y part
};

}  // namespace kes
