/*
 * Checks Vector2D in two ways. Operations that change a vector in place run from a table through
 * one parameterised test, and queries, products, text and drawing have tests of their own. Each
 * table row makes a fresh vector, applies its callable and compares both coordinates, so rows
 * cannot affect each other. Comparisons with EXPECT_EQ are exact on purpose where the last bit
 * tells which calculation was used.
 */
#include "tools/math/geom/Vector2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/display/Shape.h"

namespace tools::math::geom {
namespace {

using runtime::make;
using runtime::Ref;

// One table row: start coordinates x, y, the operation, and the expected coordinates ex, ey. The
// name only labels a failure.
struct OpCase {
  const char* name;
  double x, y;
  std::function<void(Vector2D&)> op;
  double ex, ey;
};

class Vector2DOps : public ::testing::TestWithParam<OpCase> {};

TEST_P(Vector2DOps, ChangesTheVectorInPlace) {
  const OpCase& c = GetParam();
  auto v = make<Vector2D>(c.x, c.y);
  c.op(*v);
  // This comparison allows four units in the last place, which around 0 is far smaller than 1e-8.
  // A row expecting 0 therefore fails if a leftover such as 3 * cos(pi/2), about 1.8e-16, is not
  // snapped away.
  EXPECT_DOUBLE_EQ(v->x(), c.ex) << c.name;
  EXPECT_DOUBLE_EQ(v->y(), c.ey) << c.name;
}

const double kHalfPi = std::numbers::pi / 2;
// The length setter's snapping edge: below 1e-8 a coordinate becomes 0, from 1e-8 on it stays.
const double kEdge = 1e-8;
// The largest double under the edge, so the rows on either side of it differ by a single
// representable step.
const double kBelowEdge = std::nextafter(kEdge, 0.0);

// A zero vector has angle 0, so giving it length 5 yields (5, 0) and normalising it yields (1, 0).
// The edge rows start from unit vectors, so the requested length lands directly on one coordinate;
// the one starting at -1 shows that the size counts, not the sign.
INSTANTIATE_TEST_SUITE_P(
    Table, Vector2DOps,
    ::testing::Values(
        OpCase{"normalize", 3, 4, [](Vector2D& v) { v.normalize(); }, 0.6, 0.8},
        OpCase{"normalize zero", 0, 0, [](Vector2D& v) { v.normalize(); }, 1, 0},
        OpCase{"length of zero", 0, 0, [](Vector2D& v) { v.setLength(5); }, 5, 0},
        OpCase{"length snaps tiny x", 0, 2, [](Vector2D& v) { v.setLength(3); }, 0, 3},
        OpCase{"length just below the edge", 1, 0, [](Vector2D& v) { v.setLength(kBelowEdge); },
               0, 0},
        OpCase{"length at the edge", -1, 0, [](Vector2D& v) { v.setLength(kEdge); }, -kEdge, 0},
        OpCase{"truncate just below the edge", 0, -1,
               [](Vector2D& v) { v.truncate(kBelowEdge); }, 0, 0},
        OpCase{"normalcate just above the edge", 0, -1,
               [](Vector2D& v) { v.normalcate(1.01 * kEdge); }, 0, -1.01 * kEdge},
        OpCase{"normalcate", 3, 4, [](Vector2D& v) { v.normalcate(10); }, 6, 8},
        OpCase{"truncate cuts", 6, 8, [](Vector2D& v) { v.truncate(5); }, 3, 4},
        OpCase{"truncate keeps", 6, 8, [](Vector2D& v) { v.truncate(20); }, 6, 8},
        OpCase{"reverse", 1, -2, [](Vector2D& v) { v.reverse(); }, -1, 2},
        OpCase{"zeroVector", 1, -2, [](Vector2D& v) { v.zeroVector(); }, 0, 0},
        OpCase{"add", 1, 2, [](Vector2D& v) { v.add(Vector2D(3, 4)); }, 4, 6},
        OpCase{"subtract", 1, 2, [](Vector2D& v) { v.subtract(Vector2D(3, 4)); }, -2, -2},
        OpCase{"multiply", 1, 2, [](Vector2D& v) { v.multiply(3); }, 3, 6},
        OpCase{"divide", 1, 2, [](Vector2D& v) { v.divide(4); }, 0.25, 0.5},
        OpCase{"divide by zero", 1, -2, [](Vector2D& v) { v.divide(0); }, INFINITY, -INFINITY},
        OpCase{"chain", 1, 2, [](Vector2D& v) { v.add(Vector2D(1, 1)).multiply(2); }, 4, 6}));

TEST(Vector2D, LengthsAndExactNormalisation) {
  Vector2D v(3, 4);
  EXPECT_EQ(v.length(), 5);
  EXPECT_EQ(v.lengthSquared(), 25);
  EXPECT_FALSE(v.isNormalized());
  v.normalize();
  EXPECT_TRUE(v.isNormalized());
  // The check is exact: a length one step above 1 is already not normalised.
  EXPECT_FALSE(Vector2D(std::nextafter(1.0, 2.0), 0).isNormalized());
  EXPECT_EQ(Vector2D().angle(), 0);
  EXPECT_TRUE(Vector2D().isZero());
  EXPECT_TRUE(Vector2D(1, 2).equals(Vector2D(1, 2)));
  EXPECT_FALSE(Vector2D(1, 2).equals(Vector2D(1, 2.5)));
}

TEST(Vector2D, AngleSetterKeepsTinyCoordinates) {
  Vector2D v(2, 0);
  v.setAngle(kHalfPi);
  EXPECT_NE(v.x(), 0);
  // cos(pi/2) in doubles is about 6.1e-17, and times the length 2 that is 1.2e-16. Unlike the
  // length setter, the angle setter leaves it there.
  EXPECT_NEAR(v.x(), 1.2e-16, 1e-17);
  EXPECT_DOUBLE_EQ(v.y(), 2);
}

TEST(Vector2D, TruncateGoesThroughTheLengthSetter) {
  Vector2D v(6, 8);
  v.truncate(5);
  // Halving (6, 8) directly would give exactly 3 and 4. The stray last digits show that the result
  // is rebuilt from the angle and the new length.
  EXPECT_EQ(v.x(), 3.0000000000000004);
  EXPECT_EQ(v.y(), 3.9999999999999996);
}

TEST(Vector2D, ProductsSignAndDistances) {
  Vector2D right(1, 0);
  Ref<Vector2D> up = right.perpendicular();
  EXPECT_EQ(up->x(), -0.0);
  EXPECT_EQ(up->y(), 1);
  EXPECT_EQ(right.sign(Vector2D(0, 1)), 1);
  EXPECT_EQ(right.sign(Vector2D(0, -1)), -1);
  // A parallel vector counts as the positive side, so the result is 1 and not 0.
  EXPECT_EQ(right.sign(Vector2D(2, 0)), 1);
  EXPECT_EQ(Vector2D(1, 2).dotProduct(Vector2D(3, 4)), 11);
  EXPECT_EQ(Vector2D(1, 2).crossProd(Vector2D(3, 4)), -2);
  EXPECT_EQ(Vector2D(0, 0).distSQ(Vector2D(3, 4)), 25);
  EXPECT_EQ(Vector2D(1, 1).distance(Vector2D(4, 5)), 5);
}

TEST(Vector2D, AngleBetweenLeavesItsArgumentsAlone) {
  Vector2D a(2, 0), b(0, 3);
  EXPECT_DOUBLE_EQ(Vector2D::angleBetween(a, b), kHalfPi);
  EXPECT_EQ(a.x(), 2);
  EXPECT_EQ(b.y(), 3);
  // The zero vector acts as if it pointed along (1, 0), which puts it half a turn from (-1, 0).
  EXPECT_DOUBLE_EQ(Vector2D::angleBetween(Vector2D(0, 0), Vector2D(-1, 0)), std::numbers::pi);
}

TEST(Vector2D, TextRoundTripKeepsWholeNumbers) {
  Vector2D v(3, 0.5);
  EXPECT_EQ(v.toString(), "Vector2D x:3, y:0.5");
  Ref<Vector2D> read = v.fromString(v.toString());
  EXPECT_EQ(read->x(), 3);
  // Reading cuts the fraction towards zero, so 0.5 becomes 0 and, further down, -7.9 becomes -7
  // and not -8. The result is a separate vector; v keeps its 0.5.
  EXPECT_EQ(read->y(), 0);
  EXPECT_EQ(v.y(), 0.5);
  EXPECT_EQ(Vector2D(NAN, -2).toString(), "Vector2D x:NaN, y:-2");
  Ref<Vector2D> negative = v.fromString("Vector2D x:-7.9, y: 12 ");
  EXPECT_EQ(negative->x(), -7);
  EXPECT_EQ(negative->y(), 12);
  Ref<Vector2D> garbage = v.fromString("no labels here");
  EXPECT_EQ(garbage->x(), 0);
  EXPECT_EQ(garbage->y(), 0);
}

TEST(Vector2D, DrawsAHairlineFromTheOrigin) {
  auto shape = make<platform::display::Shape>();
  Vector2D(10, -5).drawVector(*shape->graphics());
  double x0, y0, x1, y1;
  ASSERT_TRUE(shape->graphics()->extents(x0, y0, x1, y1));
  // The line runs from (0, 0) to (10, -5), so its box spans y from -5 to 0. The tolerance of 1
  // leaves room for the width of the stroke.
  EXPECT_NEAR(x0, 0, 1);
  EXPECT_NEAR(y0, -5, 1);
  EXPECT_NEAR(x1, 10, 1);
  EXPECT_NEAR(y1, 0, 1);
}

}  // namespace
}  // namespace tools::math::geom
