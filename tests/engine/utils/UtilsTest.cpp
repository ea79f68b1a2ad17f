/*
 * Checks the engine's small helpers for rectangles, matrices, vertex data, text formatting, names
 * and colours against values worked out by hand. Most tests call a helper and compare its result
 * at once, while the vertex data tests change one object step by step, so the order of their lines
 * matters. Besides ordinary values they fix the answers for empty ranges, zero and negative
 * numbers, and names in the wrong case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/utils/Color.h"
#include "engine/utils/FormatString.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/MathUtil.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/RectangleUtil.h"
#include "engine/utils/ScaleMode.h"
#include "engine/utils/VAlign.h"
#include "engine/utils/VertexData.h"
#include "runtime/core/Error.h"

namespace {

using namespace engine::utils;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::make;

TEST(RectangleUtilTest, NextSuitableScaleFactor) {
  struct Case {
    double factor;
    bool up;
    double expected;
  };
  // Suitable factors are whole numbers and their reciprocals: 0.3 lies between 1/4 and 1/3, and
  // 2.5 between 2 and 3. A factor that is already suitable stays as it is, and zero, negative and
  // NaN input gives 1.
  for (const Case& c : {Case{0.3, true, 1.0 / 3}, Case{0.3, false, 0.25}, Case{0.25, false, 0.25},
                        Case{2.5, false, 2}, Case{2.5, true, 3}, Case{0, true, 1},
                        Case{-2, false, 1}, Case{NAN, true, 1}}) {
    EXPECT_DOUBLE_EQ(RectangleUtil::nextSuitableScaleFactor(c.factor, c.up), c.expected)
        << c.factor << " " << c.up;
  }
}

TEST(RectangleUtilTest, IntersectAndFit) {
  auto r = RectangleUtil::intersect(Rectangle(0, 0, 10, 10), Rectangle(20, 20, 5, 5));
  EXPECT_TRUE(r->equals(make<Rectangle>(0, 0, 0, 0)));
  // Rectangles that only touch keep the position and length of the shared edge, unlike separate
  // ones, which give all zeros.
  r = RectangleUtil::intersect(Rectangle(0, 0, 10, 10), Rectangle(10, 0, 5, 5));
  EXPECT_TRUE(r->equals(make<Rectangle>(10, 0, 0, 5)));
  const Rectangle into(0, 0, 300, 300), rect(0, 0, 100, 50);
  // The side ratios are 300 / 100 = 3 and 300 / 50 = 6. "showAll" scales by the smaller and
  // "noBorder" by the larger, and the result is centred: (300 - 150) / 2 = 75 and (300 - 600) / 2
  // = -150.
  EXPECT_TRUE(RectangleUtil::fit(rect, into, "showAll")->equals(make<Rectangle>(0, 75, 300, 150)));
  EXPECT_TRUE(
      RectangleUtil::fit(rect, into, "noBorder")->equals(make<Rectangle>(-150, 0, 600, 300)));
  EXPECT_TRUE(RectangleUtil::fit(rect, into, "none")->equals(make<Rectangle>(100, 125, 100, 50)));
  EXPECT_THROW(RectangleUtil::fit(rect, into, "showall"), runtime::Exception);
}

TEST(MatrixUtilTest, TransformAndPrepend) {
  Matrix m(2, 0, 0, 3, 10, 20);
  auto p = MatrixUtil::transformCoords(m, 1, 1);
  EXPECT_EQ(p->x, 12);
  EXPECT_EQ(p->y, 23);
  Matrix base(1, 2, 3, 4, 5, 6), prep(0.5, 1, -1, 2, 3, -4);
  Matrix combined(1, 2, 3, 4, 5, 6);
  // The prepended matrix acts on a point first. Here (7, 9) becomes (-2.5, 21) through prep and
  // then (65.5, 85) through base, and the combined matrix must get there in one step.
  MatrixUtil::prependMatrix(combined, prep);
  Point viaPrep, viaBase, direct;
  MatrixUtil::transformCoords(prep, 7, 9, viaPrep);
  MatrixUtil::transformCoords(base, viaPrep.x, viaPrep.y, viaBase);
  MatrixUtil::transformCoords(combined, 7, 9, direct);
  EXPECT_DOUBLE_EQ(direct.x, viaBase.x);
  EXPECT_DOUBLE_EQ(direct.y, viaBase.y);
  Matrix r;
  MatrixUtil::prependRotation(r, std::numbers::pi / 2);
  EXPECT_NEAR(r.a, 0, 1e-12);
  EXPECT_NEAR(r.b, 1, 1e-12);
  EXPECT_NEAR(r.c, -1, 1e-12);
  auto m3 = MatrixUtil::convertTo3D(base);
  // The raw data is stored column by column, so c is at index 4 and ty at 13, while index 10 holds
  // the unchanged z scale.
  EXPECT_EQ(m3->rawData()[4], 3);
  EXPECT_EQ(m3->rawData()[13], 6);
  EXPECT_EQ(m3->rawData()[10], 1);
}

TEST(VertexDataTest, ColoursAndAlphaInBothModes) {
  VertexData pma(4, true);
  EXPECT_EQ(pma.rawData().size(), 32u);
  EXPECT_TRUE(pma.tinted());
  pma.setAlpha(0, 0.5);
  pma.setColor(0, 0xFF8000);
  // Each vertex takes 8 numbers, with red at offset 2. It is stored multiplied by alpha, 1.0 *
  // 0.5, and getColor divides the alpha out again.
  EXPECT_DOUBLE_EQ(pma.rawData()[2], 0.5);
  EXPECT_EQ(pma.getColor(0), 0xFF8000u);
  // Premultiplied mode keeps alpha at 0.001 or more, since multiplying by 0 would lose the colour
  // for good. Straight mode below stores a true 0.
  pma.setAlpha(1, 0.0);
  EXPECT_DOUBLE_EQ(pma.getAlpha(1), 0.001);
  VertexData straight(2, false);
  straight.setAlpha(0, 0.0);
  EXPECT_EQ(straight.getAlpha(0), 0.0);
  straight.setColor(1, 0xFFFFFF);
  straight.setPremultipliedAlpha(true);
  EXPECT_TRUE(straight.premultipliedAlpha());
  // A factor of 1 leaves the data alone, so vertex 0 keeps its alpha of 0 and is not raised to
  // 0.001.
  straight.scaleAlpha(0, 1.0, 2);
  EXPECT_EQ(straight.getAlpha(0), 0.0);
}

TEST(VertexDataTest, CopiesBoundsSizesAndRangeErrors) {
  VertexData data(4);
  for (int i = 0; i < 4; ++i) data.setPosition(i, i, 10 * i);
  VertexData target(4);
  Matrix shift(1, 0, 0, 1, 5, 0);
  // A count of -1 means up to the last vertex. Vertices 2 and 3 land in slots 0 and 1, and (3, 30)
  // shifted by 5 becomes (8, 30).
  data.copyTransformedTo(target, 0, &shift, 2, -1);
  Point p;
  target.getPosition(1, p);
  EXPECT_EQ(p.x, 8);
  EXPECT_EQ(p.y, 30);
  auto clone = data.clone(1, 2);
  EXPECT_EQ(clone->numVertices(), 2);
  Matrix translation(1, 0, 0, 1, 10, 20);
  // With no vertices the bounds are an empty rectangle at the transformed origin.
  EXPECT_TRUE(data.getBounds(&translation, 0, 0)->equals(make<Rectangle>(10, 20, 0, 0)));
  EXPECT_TRUE(data.getBounds()->equals(make<Rectangle>(0, 0, 3, 30)));
  data.setNumVertices(6);
  EXPECT_EQ(data.getAlpha(5), 1.0);
  EXPECT_THROW(data.setPosition(6, 0, 0), runtime::Exception);
  EXPECT_THROW(data.getAlpha(-1), runtime::Exception);
  VertexData one(1);
  one.setPosition(0, 1, 2);
  one.setColor(0, 0xFFFFFF);
  one.setTexCoords(0, 0, 1);
  EXPECT_EQ(one.toString(),
            "[VertexData \n  [Vertex 0: x=1.0, y=2.0, rgb=ffffff, a=1.00, u=0.0000, v=1.0000]\n]");
}

TEST(NamesTest, FormatStringValidityAndHelpers) {
  EXPECT_EQ(formatString("{0} of {1}, {0}", 3, 7), "3 of 7, 3");
  EXPECT_EQ(formatString("{0}{1}", "a"), "a{1}");
  // Arguments are filled in one after another on the growing result, so a placeholder brought in
  // by the first argument is replaced by the second.
  EXPECT_EQ(formatString("{0}", "{1}", "b"), "b");
  // Dollar patterns work as in an ECMAScript replacement string: "$$" gives one dollar sign and
  // "$&" the matched placeholder.
  EXPECT_EQ(formatString("{0}", "$$ $&"), "$ {0}");
  EXPECT_EQ(formatString("x"), "x");
  EXPECT_TRUE(HAlign::isValid("center"));
  EXPECT_TRUE(VAlign::isValid("center"));
  EXPECT_FALSE(HAlign::isValid("Left"));
  EXPECT_FALSE(ScaleMode::isValid("showall"));
  EXPECT_DOUBLE_EQ(deg2rad(180), std::numbers::pi);
  for (auto [in, out] : {std::pair{0, 1}, {1, 1}, {3, 4}, {64, 64}, {65, 128}, {-5, 1}}) {
    EXPECT_EQ(getNextPowerOfTwo(in), out);
  }
  EXPECT_EQ(Color::rgb(255, 128, 0), 0xFF8000u);
  EXPECT_EQ(Color::getAlpha(0x80FF0000), 128);
}

}  // namespace
