/*
 * Builds, combines and inverts 4x4 matrices. Points are row vectors multiplied from the left, so
 * the translation sits in the fourth row and a product applies its left factor first. Products and
 * inversion run on a flat array in row order, where element (row, column) is at row * 4 + column;
 * toArray and fromArray must keep the same order.
 */
#include "Platform/Graphics/Transform3D.h"

#include <array>
#include <cmath>

namespace kes {

namespace {

using Matrix = std::array<double, 16>;

Matrix toArray(const Transform3D& t) {
  return {t.m11, t.m12, t.m13, t.m14, t.m21, t.m22, t.m23, t.m24,
          t.m31, t.m32, t.m33, t.m34, t.m41, t.m42, t.m43, t.m44};
}

Transform3D fromArray(const Matrix& m) {
  Transform3D t;
  t.m11 = m[0]; t.m12 = m[1]; t.m13 = m[2]; t.m14 = m[3];
  t.m21 = m[4]; t.m22 = m[5]; t.m23 = m[6]; t.m24 = m[7];
  t.m31 = m[8]; t.m32 = m[9]; t.m33 = m[10]; t.m34 = m[11];
  t.m41 = m[12]; t.m42 = m[13]; t.m43 = m[14]; t.m44 = m[15];
  return t;
}

}  // namespace

Transform3D Transform3D::makeTranslation(double tx, double ty, double tz) {
  Transform3D t;
  t.m41 = tx;
  t.m42 = ty;
  t.m43 = tz;
  return t;
}

Transform3D Transform3D::makeScale(double sx, double sy, double sz) {
  Transform3D t;
  t.m11 = sx;
  t.m22 = sy;
  t.m33 = sz;
  return t;
}

Transform3D Transform3D::makeRotation(double radians, double x, double y, double z) {
  const double len = std::sqrt(x * x + y * y + z * z);
  // An axis of length zero has no direction, so the result is the identity instead of a division
  // by zero.
  if (len == 0) return {};
  x /= len;
  y /= len;
  z /= len;
  const double c = std::cos(radians), s = std::sin(radians), k = 1 - c;
  Transform3D t;
  // A quarter turn about z has c = 0 and s = 1, giving m12 = 1 and m21 = -1, so the point (1, 0)
  // goes to (0, 1).
  t.m11 = x * x * k + c;     t.m12 = x * y * k + z * s; t.m13 = x * z * k - y * s;
  t.m21 = y * x * k - z * s; t.m22 = y * y * k + c;     t.m23 = y * z * k + x * s;
  t.m31 = z * x * k + y * s; t.m32 = z * y * k - x * s; t.m33 = z * z * k + c;
  return t;
}

Transform3D Transform3D::makeAffine(const AffineTransform& a) {
  Transform3D t;
  t.m11 = a.a;
  t.m12 = a.b;
  t.m21 = a.c;
  t.m22 = a.d;
  t.m41 = a.tx;
  t.m42 = a.ty;
  return t;
}

Transform3D Transform3D::concat(const Transform3D& first, const Transform3D& then) {
  const Matrix a = toArray(first), b = toArray(then);
  Matrix r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r[i * 4 + j] += a[i * 4 + k] * b[k * 4 + j];
  return fromArray(r);
}

Transform3D Transform3D::translated(double tx, double ty, double tz) const {
  // The new step comes before the existing transform: a scale by 2 translated by 10 has m41 = 20,
  // because the shift is scaled too. The scaled and rotated methods follow the same order.
  return concat(makeTranslation(tx, ty, tz), *this);
}
Transform3D Transform3D::scaled(double sx, double sy, double sz) const {
  return concat(makeScale(sx, sy, sz), *this);
}
Transform3D Transform3D::rotated(double radians, double x, double y, double z) const {
  return concat(makeRotation(radians, x, y, z), *this);
}

Transform3D Transform3D::inverted() const {
  // Gauss-Jordan on [m | I].
  Matrix m = toArray(*this);
  // Starts as the identity; each row operation on m is repeated here, so it ends as the inverse
  // once m has become the identity.
  Matrix inv = toArray(Transform3D());
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    // Taking the largest remaining entry of the column as pivot avoids dividing by zero or by a
    // needlessly small number.
    for (int row = col + 1; row < 4; ++row)
      if (std::fabs(m[row * 4 + col]) > std::fabs(m[pivot * 4 + col])) pivot = row;
    // No usable pivot means the matrix is singular, or so nearly that it is treated as such.
    if (std::fabs(m[pivot * 4 + col]) < 1e-12) return *this;
    for (int k = 0; k < 4; ++k) {
      std::swap(m[col * 4 + k], m[pivot * 4 + k]);
      std::swap(inv[col * 4 + k], inv[pivot * 4 + k]);
    }
    // Copied first, because the loop overwrites the pivot entry itself.
    const double p = m[col * 4 + col];
    for (int k = 0; k < 4; ++k) {
      m[col * 4 + k] /= p;
      inv[col * 4 + k] /= p;
    }
    for (int row = 0; row < 4; ++row) {
      if (row == col) continue;
      const double f = m[row * 4 + col];
      for (int k = 0; k < 4; ++k) {
        m[row * 4 + k] -= f * m[col * 4 + k];
        inv[row * 4 + k] -= f * inv[col * 4 + k];
      }
    }
  }
  return fromArray(inv);
}

bool Transform3D::isAffine() const {
  // The comparisons are exact, and a shift or scale along z also makes the answer false.
  return m13 == 0 && m14 == 0 && m23 == 0 && m24 == 0 && m31 == 0 && m32 == 0 && m33 == 1 &&
         m34 == 0 && m43 == 0 && m44 == 1;
}

AffineTransform Transform3D::affine() const { return {m11, m12, m21, m22, m41, m42}; }

}  // namespace kes
