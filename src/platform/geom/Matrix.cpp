/*
 * Holds the arithmetic of a 2D affine transform kept in six numbers. The methods that move, scale,
 * turn, invert or combine change the matrix in place, and apart from translate they end in setTo,
 * which takes its arguments by value. The transform methods and clone leave the matrix alone and
 * return new objects. Each appended step acts on the result of the earlier ones, so the order of
 * calls matters. The table at the end publishes the fields and methods to scripts.
 */
#include "platform/geom/Matrix.h"

#include <cmath>

#include "platform/geom/Arguments.h"
#include "platform/geom/Fields.h"

namespace platform::geom {

using runtime::make;
using runtime::Ref;

void Matrix::invert() {
  double det = a * d - b * c;
  // Tested before the divisions below, which would otherwise yield infinities or NaN.
  if (det == 0) {
    setTo(0, 0, 0, 0, -tx, -ty);
    return;
  }
  // The new translation is built from the inverted coefficients, so these come first, in locals.
  // With a=2, d=4, tx=6, ty=8 and b=c=0, det is 8, na is 0.5 and nd is 0.25, which gives a
  // translation of (-3, -2).
  double na = d / det, nb = -b / det, nc = -c / det, nd = a / det;
  setTo(na, nb, nc, nd, -(na * tx + nc * ty), -(nb * tx + nd * ty));
}

void Matrix::concat(const Ref<Matrix>& m) {
  // All six results are computed before setTo stores the first, so `m` may be this same matrix.
  setTo(a * m->a + b * m->c, a * m->b + b * m->d, c * m->a + d * m->c, c * m->b + d * m->d,
        tx * m->a + ty * m->c + m->tx, tx * m->b + ty * m->d + m->ty);
}

void Matrix::translate(double dx, double dy) {
  tx += dx;
  ty += dy;
}

void Matrix::scale(double sx, double sy) {
  // The translation is scaled too: tx=10 followed by scale(2, 1) gives tx=20.
  setTo(a * sx, b * sy, c * sx, d * sy, tx * sx, ty * sy);
}

void Matrix::rotate(double angle) {
  double cos = std::cos(angle), sin = std::sin(angle);
  // Going through concat turns the existing translation about the origin as well.
  concat(make<Matrix>(cos, sin, -sin, cos, 0, 0));
}

void Matrix::createBox(double scaleX, double scaleY, double rotation, double x, double y) {
  double cos = std::cos(rotation), sin = std::sin(rotation);
  // Replaces the old contents rather than appending: points are scaled first, then rotated, then
  // moved by (x, y).
  setTo(scaleX * cos, scaleX * sin, -scaleY * sin, scaleY * cos, x, y);
}

Ref<Point> Matrix::transformPoint(const Ref<Point>& p) const {
  return make<Point>(a * p->x + c * p->y + tx, b * p->x + d * p->y + ty);
}

Ref<Point> Matrix::deltaTransformPoint(const Ref<Point>& p) const {
  return make<Point>(a * p->x + c * p->y, b * p->x + d * p->y);
}

Ref<Matrix> Matrix::clone() const {
  return make<Matrix>(a, b, c, d, tx, ty);
}

void Matrix::copyFrom(const Ref<Matrix>& m) {
  setTo(m->a, m->b, m->c, m->d, m->tx, m->ty);
}

void Matrix::setTo(double na, double nb, double nc, double nd, double ntx, double nty) {
  a = na;
  b = nb;
  c = nc;
  d = nd;
  tx = ntx;
  ty = nty;
}

std::string Matrix::toString() const {
  return fieldsText({{"a", a}, {"b", b}, {"c", c}, {"d", d}, {"tx", tx}, {"ty", ty}});
}

RUNTIME_DEFINE_CLASS(Matrix, "platform.geom::Matrix",
                     c.base<runtime::Object>()
                         .factoryFn([](std::span<const runtime::Value> v) -> Ref<runtime::Object> {
                           // The last number in each call matches the constructor's default for
                           // that slot, together the identity; keep the two lists in step.
                           return make<Matrix>(numberArg(v, 0, 1), numberArg(v, 1, 0),
                                               numberArg(v, 2, 0), numberArg(v, 3, 1),
                                               numberArg(v, 4, 0), numberArg(v, 5, 0));
                         })
                         .variable("a", &Matrix::a)
                         .variable("b", &Matrix::b)
                         .variable("c", &Matrix::c)
                         .variable("d", &Matrix::d)
                         .variable("tx", &Matrix::tx)
                         .variable("ty", &Matrix::ty)
                         .method("identity", &Matrix::identity)
                         .method("invert", &Matrix::invert)
                         .method("concat", &Matrix::concat)
                         .method("translate", &Matrix::translate)
                         .method("scale", &Matrix::scale)
                         .method("rotate", &Matrix::rotate)
                         .method("createBox", &Matrix::createBox)
                         .method("transformPoint", &Matrix::transformPoint)
                         .method("deltaTransformPoint", &Matrix::deltaTransformPoint)
                         .method("clone", &Matrix::clone)
                         .method("copyFrom", &Matrix::copyFrom)
                         .method("setTo", &Matrix::setTo)
                         .method("toString", &Matrix::toString))

}  // namespace platform::geom
