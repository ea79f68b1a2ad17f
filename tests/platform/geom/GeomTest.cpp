/*
 * Checks the arithmetic of the geometry classes against values that can be worked out by hand, and
 * the access to their members by name through the runtime. Results are compared as text or exactly
 * where the numbers come out exact, and within a tolerance where sines, cosines or divisions
 * round. Much of it fixes conventions that a change could easily turn round: which operand of a
 * matrix product acts first, which edges belong to a rectangle, and what degenerate input gives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Matrix3D.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/geom/Vector3D.h"
#include "runtime/core/Error.h"

using namespace platform::geom;
using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {
constexpr double kPi = std::numbers::pi;

Ref<Rectangle> rect(double x, double y, double w, double h) {
  return make<Rectangle>(x, y, w, h);
}

// The expected values are in the order a, b, c, d, tx, ty. The tolerance takes up rounding, as
// cos(pi/2) is not exactly 0 in a double.
void expectMatrix(const Matrix& m, std::array<double, 6> v) {
  double got[] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], v[i], 1e-9) << m.toString() << " at " << i;
}
}  // namespace

TEST(Point, Basics) {
  auto p = make<Point>(3, 4);
  EXPECT_EQ(p->toString(), "(x=3, y=4)");
  EXPECT_EQ(p->length(), 5);
  EXPECT_EQ(p->add(make<Point>(1, 2))->toString(), "(x=4, y=6)");
  EXPECT_EQ(p->subtract(make<Point>(1, 2))->toString(), "(x=2, y=2)");
  EXPECT_EQ(Point::distance(make<Point>(0, 0), p), 5);
  // The factor is the weight of the first point: 10 * 0.25 + 0 * 0.75 = 2.5. Swapping the points
  // would give 7.5.
  EXPECT_EQ(Point::interpolate(make<Point>(10, 10), make<Point>(0, 0), 0.25)->toString(),
            "(x=2.5, y=2.5)");
  auto polar = Point::polar(2, kPi / 2);
  EXPECT_NEAR(polar->x, 0, 1e-12);
  EXPECT_NEAR(polar->y, 2, 1e-12);
  // Scales to the given length and keeps the direction: (3, 4) has length 5, so both values are
  // doubled.
  p->normalize(10);
  EXPECT_EQ(p->toString(), "(x=6, y=8)");
  auto zero = make<Point>();
  // A zero point has no direction to keep. It must stay at zero and not become NaN by a division
  // by its length.
  zero->normalize(1);
  EXPECT_EQ(zero->toString(), "(x=0, y=0)");
  p->offset(-6, 1);
  EXPECT_TRUE(p->equals(make<Point>(0, 9)));
  EXPECT_THROW(p->add(nullptr), runtime::Exception);
}

// Members are reached by their registered names, and length reads like a property although it is a
// method in C++.
TEST(Point, PropertiesByNameAndDefaultConstruction) {
  auto info = runtime::ClassInfo::forName("platform.geom::Point");
  ASSERT_NE(info, nullptr);
  Ref<runtime::Object> p = info->construct();
  EXPECT_EQ(p->toString(), "(x=0, y=0)");
  p->setProperty("x", 12.5);
  EXPECT_EQ(p->getProperty("x").toNumber(), 12.5);
  EXPECT_EQ(p->getProperty("length").toNumber(), 12.5);
}

TEST(Rectangle, EdgesMoveWithoutMovingTheOppositeEdge) {
  auto r = rect(10, 20, 30, 40);
  EXPECT_EQ(r->right(), 40);
  EXPECT_EQ(r->bottom(), 60);
  // The right edge stays at 40, so moving the left from 10 to 0 widens the rectangle from 30 to
  // 40. Likewise the bottom stays at 60 and the height drops to 30.
  r->setLeft(0);
  r->setTop(30);
  EXPECT_EQ(r->toString(), "(x=0, y=30, w=40, h=30)");
  // Setting right or bottom leaves x and y alone and changes the size: 50 - 0 = 50 and 35 - 30 =
  // 5.
  r->setRight(50);
  r->setBottom(35);
  EXPECT_EQ(r->toString(), "(x=0, y=30, w=50, h=5)");
  EXPECT_EQ(make<Rectangle>(0, 0, 1, 1)->toString(), "(x=0, y=0, w=1, h=1)");
  // Grows on both sides, so the size changes by twice the amount: x goes from 0 to -1 and the
  // width from 50 to 52, y from 30 to 28 and the height from 5 to 9.
  r->inflate(1, 2);
  EXPECT_EQ(r->toString(), "(x=-1, y=28, w=52, h=9)");
  r->setEmpty();
  EXPECT_TRUE(r->isEmpty());
  EXPECT_EQ(r->toString(), "(x=0, y=0, w=0, h=0)");
}

// The right and bottom edges are outside, so rectangles lying side by side never both claim a
// point. NaN fails every comparison and is therefore outside.
TEST(Rectangle, ContainsIncludesTheTopLeftEdgesOnly) {
  auto r = rect(0, 0, 10, 10);
  struct Case {
    double x, y;
    bool inside;
  };
  for (Case c : {Case{0, 0, true}, Case{9.99, 9.99, true}, Case{10, 5, false}, Case{5, 10, false},
                 Case{-0.01, 5, false}, Case{NAN, 5, false}}) {
    EXPECT_EQ(r->contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(r->containsPoint(make<Point>(c.x, c.y)), c.inside);
  }
  EXPECT_TRUE(r->containsRect(rect(0, 0, 10, 10)));
  // Starts inside, but its right edge is at 1 + 10 = 11, beyond 10.
  EXPECT_FALSE(r->containsRect(rect(1, 1, 10, 1)));
  // An empty rectangle has to lie strictly inside. On the left edge, as in the next line, it does
  // not count as contained, although a point there would.
  EXPECT_TRUE(r->containsRect(rect(5, 5, 0, 0)));
  EXPECT_FALSE(r->containsRect(rect(0, 5, 0, 0)));
}

TEST(Rectangle, IntersectionAndUnionTable) {
  struct Case {
    Ref<Rectangle> a, b;
    std::string intersection, unionText;
    bool intersects;
  };
  std::vector<Case> table = {
      {rect(0, 0, 10, 10), rect(5, 5, 10, 10), "(x=5, y=5, w=5, h=5)", "(x=0, y=0, w=15, h=15)",
       true},
      // Touching edges share no area.
      {rect(0, 0, 10, 10), rect(10, 0, 5, 5), "(x=0, y=0, w=0, h=0)", "(x=0, y=0, w=15, h=10)",
       false},
      // One inside the other.
      {rect(0, 0, 10, 10), rect(2, 3, 4, 5), "(x=2, y=3, w=4, h=5)", "(x=0, y=0, w=10, h=10)",
       true},
      // Disjoint.
      {rect(0, 0, 1, 1), rect(5, 5, 1, 1), "(x=0, y=0, w=0, h=0)", "(x=0, y=0, w=6, h=6)", false},
      // An empty rectangle inside a full one: no intersection, and it does not widen the union.
      {rect(0, 0, 10, 10), rect(2, 2, 0, 5), "(x=0, y=0, w=0, h=0)", "(x=0, y=0, w=10, h=10)",
       false},
      {rect(50, 50, 0, 0), rect(0, 0, 10, 10), "(x=0, y=0, w=0, h=0)", "(x=0, y=0, w=10, h=10)",
       false},
      // Negative sizes are empty.
      {rect(0, 0, -5, 10), rect(-5, 0, 10, 10), "(x=0, y=0, w=0, h=0)", "(x=-5, y=0, w=10, h=10)",
       false},
  };
  // Both operand orders are tried, since the results must not depend on which rectangle is asked.
  // In the first row the intersection runs from max(0, 5) = 5 to min(10, 15) = 10, and the union
  // from 0 to 15.
  for (const Case& c : table) {
    EXPECT_EQ(c.a->intersection(c.b)->toString(), c.intersection)
        << c.a->toString() << c.b->toString();
    EXPECT_EQ(c.b->intersection(c.a)->toString(), c.intersection);
    EXPECT_EQ(c.a->unionWith(c.b)->toString(), c.unionText);
    EXPECT_EQ(c.b->unionWith(c.a)->toString(), c.unionText);
    EXPECT_EQ(c.a->intersects(c.b), c.intersects);
  }
}

TEST(Rectangle, MethodsByName) {
  auto r = rect(0, 0, 10, 10);
  // The word union is reserved in C++, so the method is called unionWith there and is registered
  // under "union". Reading the property gives a function already bound to r.
  Value unionMethod = r->getProperty("union");
  auto un = unionMethod.as<runtime::Function>();
  ASSERT_NE(un, nullptr);
  EXPECT_EQ((*un)(rect(5, 5, 10, 1)).toString(), "(x=0, y=0, w=15, h=10)");
  // Goes through the setter, so x stays at 0 and the width becomes 20.
  r->setProperty("right", 20);
  EXPECT_EQ(r->width, 20);
}

// Each row starts from the identity, applies its steps and lists the six resulting values. Every
// operation acts after what the matrix already does.
TEST(Matrix, OperationsTable) {
  struct Case {
    std::string name;
    std::function<void(Matrix&)> apply;
    std::array<double, 6> expected;
  };
  std::vector<Case> table = {
      {"identity", [](Matrix&) {}, {1, 0, 0, 1, 0, 0}},
      {"translate", [](Matrix& m) { m.translate(5, -2); }, {1, 0, 0, 1, 5, -2}},
      {"scale after translate",
       [](Matrix& m) {
         // The scale also applies to the earlier translation: 5 * 2 = 10 and -2 * 3 = -6.
         m.translate(5, -2);
         m.scale(2, 3);
       },
       {2, 0, 0, 3, 10, -6}},
      {"rotate quarter",
       [](Matrix& m) {
         // The quarter turn carries the translation along, from (1, 0) to (0, 1).
         m.translate(1, 0);
         m.rotate(kPi / 2);
       },
       {0, 1, -1, 0, 0, 1}},
      {"createBox", [](Matrix& m) { m.createBox(2, 3, kPi / 2, 7, 8); }, {0, 2, -3, 0, 7, 8}},
      {"concat applies this first",
       [](Matrix& m) {
         // The matrix's own step comes first: its offset 1 is then shifted by 10 and 20, giving 11
         // and 21.
         m.setTo(2, 0, 0, 2, 1, 1);
         m.concat(make<Matrix>(1, 0, 0, 1, 10, 20));
       },
       {2, 0, 0, 2, 11, 21}},
      {"concat the other way",
       [](Matrix& m) {
         // Now the shift comes first and is doubled before 1 is added: 10 * 2 + 1 = 21 and 20 * 2
         // + 1 = 41.
         m.setTo(1, 0, 0, 1, 10, 20);
         m.concat(make<Matrix>(2, 0, 0, 2, 1, 1));
       },
       {2, 0, 0, 2, 21, 41}},
      {"invert",
       [](Matrix& m) {
         // The inverse offset is scaled back too: -6 / 2 = -3 and -8 / 4 = -2.
         m.setTo(2, 0, 0, 4, 6, 8);
         m.invert();
       },
       {0.5, 0, 0, 0.25, -3, -2}},
      {"invert skew",
       [](Matrix& m) {
         // The determinant is 1 * 4 - 2 * 3 = -2, so a becomes 4 / -2 = -2 and b becomes -2 / -2 =
         // 1.
         m.setTo(1, 2, 3, 4, 5, 6);
         m.invert();
       },
       {-2, 1, 1.5, -0.5, 1, -2}},
      {"invert singular",
       [](Matrix& m) {
         // The determinant is 1 * 4 - 2 * 2 = 0. No error is raised: the four factors become 0 and
         // the offset is just negated.
         m.setTo(1, 2, 2, 4, 5, 6);
         m.invert();
       },
       {0, 0, 0, 0, -5, -6}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    Matrix m;
    c.apply(m);
    expectMatrix(m, c.expected);
  }
}

TEST(Matrix, TransformPointAndInverseRoundTrip) {
  auto m = make<Matrix>(1, 2, 3, 4, 5, 6);
  auto p = m->transformPoint(make<Point>(1, 1));
  // x is 1 * 1 + 3 * 1 + 5 = 9 and y is 2 * 1 + 4 * 1 + 6 = 12. The delta form leaves out the
  // offset (5, 6) and gives (4, 6).
  EXPECT_EQ(p->toString(), "(x=9, y=12)");
  EXPECT_EQ(m->deltaTransformPoint(make<Point>(1, 1))->toString(), "(x=4, y=6)");
  auto inv = m->clone();
  inv->invert();
  auto back = inv->transformPoint(p);
  EXPECT_NEAR(back->x, 1, 1e-12);
  EXPECT_NEAR(back->y, 1, 1e-12);
  m->concat(inv);
  expectMatrix(*m, {1, 0, 0, 1, 0, 0});
  EXPECT_EQ(make<Matrix>()->toString(), "(a=1, b=0, c=0, d=1, tx=0, ty=0)");
  auto byName = runtime::ClassInfo::forName("platform.geom::Matrix")->construct();
  EXPECT_EQ(byName->toString(), "(a=1, b=0, c=0, d=1, tx=0, ty=0)");
}

TEST(Matrix3D, AppendPrependAndTransform) {
  auto m = make<Matrix3D>();
  m->appendScale(2, 3, 4);
  m->appendTranslation(10, 20, 30);
  // Appended steps act in the order of the calls: 1 * 2 + 10 = 12, 1 * 3 + 20 = 23 and 1 * 4 + 30
  // = 34.
  auto v = m->transformVector(make<Vector3D>(1, 1, 1));
  EXPECT_EQ(v->toString(), "Vector3D(12, 23, 34)");
  EXPECT_EQ(v->w, 1);
  EXPECT_EQ(m->deltaTransformVector(make<Vector3D>(1, 1, 1))->toString(), "Vector3D(2, 3, 4)");
  auto p = make<Matrix3D>();
  p->prepend(make<Matrix3D>(m->rawData()));
  EXPECT_EQ(p->rawData(), m->rawData());
  // Prepending the translation puts it before the scale.
  auto q = make<Matrix3D>();
  q->appendScale(2, 3, 4);
  Matrix3D::Raw t = make<Matrix3D>()->rawData();
  // Index 12 of the raw data holds the x translation. Acting before the scale, it takes the origin
  // to 1 and then to 2; appended, it would give 1.
  t[12] = 1;
  q->prepend(make<Matrix3D>(t));
  EXPECT_EQ(q->transformVector(make<Vector3D>())->toString(), "Vector3D(2, 0, 0)");
  // The product of the scales, 2 * 3 * 4; the translation has no part in it.
  EXPECT_EQ(m->determinant(), 24);
}

TEST(Matrix3D, RotationAboutAxisAndPivot) {
  auto m = make<Matrix3D>();
  // The angle is in degrees here, while Matrix::rotate takes radians.
  m->appendRotation(90, make<Vector3D>(0, 0, 1));
  auto v = m->transformVector(make<Vector3D>(1, 0, 0));
  EXPECT_NEAR(v->x, 0, 1e-12);
  EXPECT_NEAR(v->y, 1, 1e-12);
  auto pivoted = make<Matrix3D>();
  // The axis has length 5 and must be brought to length 1 first, or the result would be distorted.
  // Seen from the pivot (1, 1) the point (2, 1) lies at (1, 0); half a turn takes it to (-1, 0),
  // which is (0, 1).
  pivoted->appendRotation(180, make<Vector3D>(0, 0, 5), make<Vector3D>(1, 1, 0));
  auto w = pivoted->transformVector(make<Vector3D>(2, 1, 0));
  EXPECT_NEAR(w->x, 0, 1e-12);
  EXPECT_NEAR(w->y, 1, 1e-12);
}

TEST(Matrix3D, InvertAndRawData) {
  auto m = make<Matrix3D>();
  m->appendRotation(30, make<Vector3D>(1, 1, 0));
  m->appendScale(2, 2, 2);
  m->appendTranslation(3, 4, 5);
  auto inv = m->clone();
  ASSERT_TRUE(inv->invert());
  // Applies m and then its inverse, which has to give the identity. Its ones are at 0, 5, 10 and
  // 15, the multiples of 5 in the check below.
  inv->prepend(m);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(inv->rawData()[i], i % 5 == 0 ? 1 : 0, 1e-12);
  auto singular = make<Matrix3D>();
  singular->appendScale(1, 0, 1);
  auto before = singular->rawData();
  // A flattened axis cannot be undone. Unlike Matrix::invert, this reports false and leaves the
  // data as it was.
  EXPECT_FALSE(singular->invert());
  EXPECT_EQ(singular->rawData(), before);

  std::vector<double> out;
  // Writes from index 2 and grows the vector to 2 + 16 = 18. Transposing turns the column order of
  // the raw data into rows, and reading back with the same arguments must restore it.
  m->copyRawDataTo(out, 2, true);
  ASSERT_EQ(out.size(), 18u);
  EXPECT_EQ(out[2 + 3], 3);  // translation x ends the first row
  auto copy = make<Matrix3D>();
  copy->copyRawDataFrom(out, 2, true);
  EXPECT_EQ(copy->rawData(), m->rawData());
  // One number short of the 16 needed, which raises an error and does not fill in a default.
  EXPECT_THROW(copy->copyRawDataFrom(std::vector<double>(15)), runtime::Exception);
  Value raw = m->getProperty("rawData");
  auto arr = raw.as<runtime::Array>();
  ASSERT_NE(arr, nullptr);
  EXPECT_EQ(arr->length(), 16u);
  // Read by name, the data is an Array in raw order, with the y translation at index 13.
  EXPECT_EQ(arr->get(13).toNumber(), 4);
}

TEST(Vector3D, Arithmetic) {
  auto a = make<Vector3D>(1, 0, 0);
  auto b = make<Vector3D>(0, 1, 0);
  EXPECT_EQ(a->crossProduct(b)->toString(), "Vector3D(0, 0, 1)");
  EXPECT_EQ(a->dotProduct(b), 0);
  auto c = make<Vector3D>(3, 0, 4);
  // Returns the length before the change: the root of 9 + 16 is 5.
  EXPECT_EQ(c->normalize(), 5);
  EXPECT_NEAR(c->length(), 1, 1e-12);
  EXPECT_EQ(Vector3D::distance(a, b), std::sqrt(2.0));
  a->incrementBy(b);
  a->scaleBy(2);
  a->negate();
  // The steps give (1, 1, 0), then (2, 2, 0), then (-2, -2, 0). The w value 9 is ignored unless
  // the second argument asks for it to be compared.
  EXPECT_TRUE(a->equals(make<Vector3D>(-2, -2, 0, 9)));
  EXPECT_FALSE(a->equals(make<Vector3D>(-2, -2, 0, 9), true));
}

TEST(ColorTransform, ColorAndConcat) {
  auto ct = make<ColorTransform>();
  EXPECT_EQ(ct->toString(),
            "(redMultiplier=1, greenMultiplier=1, blueMultiplier=1, alphaMultiplier=1, "
            "redOffset=0, greenOffset=0, blueOffset=0, alphaOffset=0)");
  // A fixed colour replaces whatever it is applied to: the multipliers drop to 0 and the three
  // colour bytes become the offsets, 0x66 for green.
  ct->setColor(0x336699);
  EXPECT_EQ(ct->color(), 0x336699u);
  EXPECT_EQ(ct->redMultiplier, 0);
  EXPECT_EQ(ct->greenOffset, 0x66);
  auto half = make<ColorTransform>(0.5, 0.5, 0.5, 0.5, 10, 10, 10, 0);
  auto shift = make<ColorTransform>(1, 1, 1, 1, 100, 0, 0, 0);
  half->concat(shift);  // shift first, then halve: (c + 100) * 0.5 + 10
  // Red is (0 + 100) * 0.5 + 10 = 60. Applied the other way round it would be 110. Green gets no
  // shift and keeps its own 10.
  EXPECT_EQ(half->redOffset, 60);
  EXPECT_EQ(half->greenOffset, 10);
  EXPECT_EQ(half->redMultiplier, 0.5);
  auto byName = runtime::ClassInfo::forName("platform.geom::ColorTransform")->construct();
  EXPECT_EQ(byName->getProperty("alphaMultiplier").toNumber(), 1);
}
