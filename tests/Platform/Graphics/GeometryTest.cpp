/*
 * Checks the plane geometry behind drawing: the order in which transforms combine, their inverses,
 * the edges and set operations of rectangles, and the step from a plane transform to a 3D one and
 * back. Results that involve rotation are mostly compared with a small tolerance, as sines and
 * cosines round.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Graphics/AffineTransform.h"
#include "Platform/Graphics/Transform3D.h"

namespace kes {
namespace {

void expectNear(Point a, Point b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
}

TEST(AffineTransform, ConcatAppliesFirstThenSecond) {
  const auto t = AffineTransform::concat(AffineTransform::makeTranslation(10, 0), AffineTransform::makeRotation(M_PI / 2));
  expectNear(t.apply(Point(0, 0)), Point(0, 10));   // moved, then turned clockwise on screen
  const auto u = AffineTransform::makeTranslation(10, 0).rotated(M_PI / 2);   // rotation first
  // The new rotation acts before the existing move: (1, 0) turns to (0, 1), then moves to (10, 1).
  expectNear(u.apply(Point(1, 0)), Point(10, 1));
  const auto inv = t.inverted();
  expectNear(inv.apply(t.apply(Point(3, 7))), Point(3, 7));
  // A scale of 0 flattens x, and no inverse could bring it back.
  EXPECT_FALSE(AffineTransform::makeScale(0, 1).isInvertible());
  // A transformed rect is the box around its corners: 20 x 10 turned a quarter is 10 wide.
  EXPECT_NEAR(AffineTransform::makeRotation(M_PI / 2).apply(Rect(0, 0, 20, 10)).size.width, 10, 1e-9);
}

TEST(Rect, EdgesAndSetOperations) {
  const Rect r(10, 10, 20, 20);
  EXPECT_TRUE(r.contains(Point(10, 10)));
  // The far edge, 10 + 20 = 30, is outside.
  EXPECT_FALSE(r.contains(Point(30, 10)));
  EXPECT_EQ(r.intersection(Rect(20, 20, 20, 20)), Rect(20, 20, 10, 10));
  // Rects that only touch give the default rect, not an empty one at (30, 30).
  EXPECT_EQ(r.intersection(Rect(30, 30, 5, 5)), Rect());
  EXPECT_EQ(r.unionWith(Rect(0, 0, 5, 5)), Rect(0, 0, 30, 30));
  // Edges move outwards: 0.5 to 1.5 and 0.2 to 1.2 both become 0 to 2.
  EXPECT_EQ(Rect(0.5, 0.2, 1, 1).integral(), Rect(0, 0, 2, 2));
  EXPECT_EQ(Rect(10, 10, -5, -5).standardized(), Rect(5, 5, 5, 5));
}

TEST(Transform3D, AffinePartRoundTripsAndInverts) {
  const auto a = AffineTransform::makeRotation(0.3).translated(5, 6);
  const auto t = Transform3D::makeAffine(a);
  EXPECT_TRUE(t.isAffine());
  EXPECT_EQ(t.affine(), a);
  const auto r = Transform3D::makeRotation(M_PI / 2, 0, 0, 1);
  expectNear(Point(r.affine().apply(Point(1, 0))), AffineTransform::makeRotation(M_PI / 2).apply(Point(1, 0)));
  const auto round = Transform3D::concat(r, r.inverted());
  EXPECT_NEAR(round.m11, 1, 1e-12);
  EXPECT_NEAR(round.m12, 0, 1e-12);
}

}  // namespace
}  // namespace kes
